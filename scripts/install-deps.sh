#!/usr/bin/env bash
# Installs the Debian packages that a task needs, skipping those already present.
#   install-deps.sh build   compiler, CMake, Qt 5 Widgets, UTF-8 library
#   install-deps.sh test    the above, plus test frameworks, what the desktop tests drive and
#                           the locale sources the companion's locale test generates from
#   install-deps.sh windows the cross build for Windows and its tests under Wine on a virtual X
#                           desktop (scripts/test-windows.sh)
#   install-deps.sh ci      the above, plus what the continuous integration run adds
set -euo pipefail

build=(cmake g++ make qtbase5-dev libutfcpp-dev)
test=("${build[@]}" libgtest-dev xvfb xauth openbox xdotool xclip wmctrl x11-utils fonts-arphic-ukai fonts-arphic-uming
      locales)
windows=(cmake g++ make libutfcpp-dev g++-mingw-w64-x86-64-posix wine64 wine xz-utils unzip
         xvfb xauth openbox xdotool xclip wmctrl x11-utils fonts-arphic-ukai fonts-arphic-uming)
ci=("${test[@]}" "${windows[@]}" libbenchmark-dev clang libclang-rt-14-dev python3 python3-jieba
    unicode-data nodejs desktop-file-utils dpkg-dev file libxcb1-dev pkg-config lintian appstream man-db)

case "${1:-}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  ci) wanted=("${ci[@]}") ;;
  *) echo "usage: $0 build|test|windows|ci" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "$0: installing ${missing[*]} needs root: run as root or install sudo" >&2
    exit 1
  }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
