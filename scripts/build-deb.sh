#!/usr/bin/env bash
# Builds the Debian package of this source tree for the machine's own architecture with
# dpkg-buildpackage (debian/), and prints the path of the .deb as its last line of standard
# output; the build's own messages go to standard error. The build runs the unit tests unless
# DEB_BUILD_OPTIONS holds nocheck. Installs what is missing: dpkg-dev, then the build
# dependencies that debian/control names, as root or through sudo.
#   build-deb.sh [OUTDIR]   OUTDIR defaults to build-deb/ in the source tree
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
root=$veltrane_root
mkdir -p "${1:-$root/build-deb}"
outdir=$(cd "${1:-$root/build-deb}" && pwd)

install_missing dpkg-dev
if ! unmet=$(cd "$root" && dpkg-checkbuilddeps 2>&1); then
  echo "Installing the build dependencies (${unmet##*: })" >&2
  apt_get build-dep "$root"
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
