#!/usr/bin/env bash
# Builds the Debian package of this source tree for the machine's own architecture with
# dpkg-buildpackage (debian/), and prints the path of the .deb as its last line of standard
# output; the build's own messages go to standard error. Installs what is missing: dpkg-dev, then
# the build dependencies that debian/control names, as root or through sudo.
#   build-deb.sh [OUTDIR]   OUTDIR defaults to build-deb/ in the source tree
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$root/build-deb}"
outdir=$(cd "${1:-$root/build-deb}" && pwd)

fail() { echo "build-deb.sh: $*" >&2; exit 1; }

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
# install_packages WHAT APT-GET-ARGUMENTS...
install_packages() {
  local what=$1
  shift
  if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    fail "installing $what needs root: run as root or install sudo"
  fi
  echo "Installing $what" >&2
  "${as_root[@]}" apt-get update -q >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" >&2
}

dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q 'install ok installed' ||
  install_packages dpkg-dev install -y -q --no-install-recommends dpkg-dev
if ! unmet=$(cd "$root" && dpkg-checkbuilddeps 2>&1); then
  install_packages "the build dependencies (${unmet##*: })" \
    build-dep -y -q --no-install-recommends "$root"
fi

# dpkg-buildpackage writes beside the tree it builds, so it builds a copy in a folder of its own.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/veltrane"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . |
  tar -C "$tmp/veltrane" -xf -
(cd "$tmp/veltrane" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc) >&2

debs=("$tmp"/veltrane_*_"$(dpkg --print-architecture)".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
mv "${debs[0]}" "$outdir/"
echo "$outdir/$(basename "${debs[0]}")"
