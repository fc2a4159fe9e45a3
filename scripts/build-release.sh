#!/usr/bin/env bash
# Builds a release of the checkout's last commit: the Debian package for this machine's
# architecture, the Windows zip and the Windows installer, with SHA256SUMS, into OUTDIR, and
# prints the paths of those four files on standard output; the builds' messages go to standard
# error.
#   build-release.sh [OUTDIR]   OUTDIR defaults to build-release/ in the checkout
#
# The release is reproducible: built again from the same commit it has the same bytes, whoever
# builds it, wherever, whenever, whatever the umask, locale, time zone or number of processors.
# Every time written into it is the release time: SOURCE_DATE_EPOCH if set, else the time of the
# last commit. The tree must have no uncommitted change (files that git does not track do not
# count: nothing but the commit's files goes into the builds).
#
# Installs what is missing (scripts/install-deps.sh windows, and what scripts/build-deb.sh needs)
# and unpacks the Qt toolchain for MinGW-w64 as scripts/test-windows.sh does
# (VELTRANE_QT_MINGW_ARCHIVE names the archive).
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
mkdir -p "${1:-$veltrane_root/build-release}"
outdir=$(cd "${1:-$veltrane_root/build-release}" && pwd)

cd "$veltrane_root"
git rev-parse --verify -q HEAD >/dev/null ||
  fail "$veltrane_root is not a git checkout with a commit"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  fail "the tree has uncommitted changes: a release is built from a commit"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
version=$(project_version)

# The commit's files alone, in a folder of the build's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/source"
git archive --format=tar HEAD | tar -C "$work/source" -xf -
rm -f "$outdir/SHA256SUMS"

step "Packages" >&2
scripts/install-deps.sh windows >&2

step "Debian package" >&2
deb=$("$work/source/scripts/build-deb.sh" "$work/deb" | tail -n 1)
cp "$deb" "$outdir/"

step "Windows zip and installer" >&2
toolchain=$(scripts/test-windows.sh --toolchain)
# MinGW-w64's ld orders a program's import tables by the paths of the import libraries, and so
# puts Qt's DLLs before or after the system's (/usr/...) by where the toolchain is unpacked. The
# build reaches it through a folder in /tmp, which sorts before /usr wherever the cache lies.
link=$(mktemp -d -p /tmp veltrane-toolchain.XXXXXX)
trap 'rm -rf "$work" "$link"' EXIT
ln -s "$toolchain" "$link/qt5-mingw"
windows=$work/source/build-windows
(
  cd "$work/source"
  export VELTRANE_QT_MINGW=$link/qt5-mingw
  cmake --workflow --preset windows
  cmake --build --preset windows-installer
) >&2
zip=veltrane-$version-win64.zip
setup=veltrane-$version-win64-setup.exe
cp "$windows/$zip" "$windows/$setup" "$outdir/"

artefacts=("$(basename "$deb")" "$zip" "$setup")
(cd "$outdir" && sha256sum "${artefacts[@]}" >SHA256SUMS)
step "Release $version of $(git log -1 --format='%h, %cd' --date=iso-strict), in $outdir" >&2
cat "$outdir/SHA256SUMS" >&2
for file in "${artefacts[@]}" SHA256SUMS; do
  echo "$outdir/$file"
done
