# shellcheck shell=bash
# What the project's scripts share, sourced rather than run:
#
#   source "$(dirname "$0")/../tools/shell/common.sh"
#
# step and failure messages; running a command as root, directly or through sudo; installing the
# Debian packages that are missing; the project's version and release date, read from the top
# CMakeLists.txt, the one place where they are written. veltrane_root is the source tree's root.
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL default to the number of cores, for the
# builds and test runs whose preset says nothing of it (the Windows tests under Wine); the other
# presets build with Ninja, which uses every core, and run 8 tests at a time.

veltrane_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# step TITLE...: a heading between the parts of a script's output.
step() { printf '\n== %s\n' "$*"; }

# fail MESSAGE...: reports a failure on standard error, prefixed by the script's name, and ends
# the script with status 1. A test suite that goes on after a failed check sets failures=0
# first: fail then counts the failure in it and returns.
fail() {
  echo "${0##*/}: $*" >&2
  if [ -n "${failures+set}" ]; then
    failures=$((failures + 1))
    return 0
  fi
  exit 1
}

# as_root COMMAND...: runs COMMAND as root, directly when the script runs as root, else with sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    fail "'$*' needs root: run as root or install sudo"
  fi
}

# package_installed PACKAGE: whether the Debian package is installed.
package_installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

# apt_get COMMAND ARGUMENT...: apt-get COMMAND as root, without questions or recommended packages,
# after refreshing the package lists; waits for another apt-get to finish. Prints to standard
# error, so that a script's standard output stays its own.
apt_get() {
  as_root apt-get update -q >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "$@" >&2
}

# install_missing PACKAGE...: installs those of the packages that are not installed yet.
install_missing() {
  local package missing=()
  for package in "$@"; do
    package_installed "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  apt_get install "${missing[@]}"
}

# project_version, project_release_date: as the top CMakeLists.txt states them.
project_version() {
  sed -n 's/^project(veltrane VERSION \([0-9.]*\).*/\1/p' "$veltrane_root/CMakeLists.txt"
}
project_release_date() {
  sed -n 's/^set(VELTRANE_RELEASE_DATE \([0-9-]*\))$/\1/p' "$veltrane_root/CMakeLists.txt"
}

# changelog_agrees: whether the newest entry of debian/changelog names the project's version and
# release date; says what differs when it does not.
changelog_agrees() {
  local changelog=$veltrane_root/debian/changelog version date
  version=$(dpkg-parsechangelog -l "$changelog" -S Version)
  date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
  if [ "$version $date" != "$(project_version) $(project_release_date)" ]; then
    echo "debian/changelog names $version of $date, CMakeLists.txt" \
      "$(project_version) of $(project_release_date)" >&2
    return 1
  fi
}
