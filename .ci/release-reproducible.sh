#!/usr/bin/env bash
# Continuous integration: the release is reproducible. Builds it twice with scripts/build-release.sh
# from two clones of the commit, in two folders, with another umask, time zone and locale the
# second time, and compares the two SHA256SUMS. The Windows builds reuse the unpacked toolchain.
#   .ci/release-reproducible.sh
# Needs the packages of "install-deps.sh windows" and localedef (locales); builds the package as
# build-release.sh does (as root or through sudo for its build dependencies).
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
root=$veltrane_root
default_archive=$root/../shared/toolchains/qt5-mingw64.tar.xz
export VELTRANE_QT_MINGW_ARCHIVE=${VELTRANE_QT_MINGW_ARCHIVE:-$default_archive}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A second locale, made with localedef into a folder of this run's (no root needed): German sorts
# and formats otherwise than C.UTF-8.
mkdir "$tmp/locales"
localedef -i de_DE -f UTF-8 "$tmp/locales/de_DE.UTF-8" >"$tmp/localedef.log" 2>&1 || true
[ "$(LOCPATH=$tmp/locales LC_ALL=de_DE.UTF-8 locale charmap 2>/dev/null)" = UTF-8 ] ||
  fail "cannot make the locale de_DE.UTF-8: $(cat "$tmp/localedef.log")"

# build NAME UMASK TZ LOCALE: clones the commit into $tmp/NAME/veltrane and builds the release.
build() {
  git clone -q "$root" "$tmp/$1/veltrane"
  (
    cd "$tmp/$1/veltrane"
    umask "$2"
    export LOCPATH=$tmp/locales TZ=$3 LANG=$4 LC_ALL=$4
    echo "== release in $PWD: umask $(umask), TZ=$TZ, LC_ALL=$LC_ALL"
    scripts/build-release.sh "$tmp/$1/out" >/dev/null
  )
}
build first 022 UTC C.UTF-8
build second/elsewhere 002 Etc/GMT-14 de_DE.UTF-8

for name in first second/elsewhere; do
  echo "== $name:" && cat "$tmp/$name/out/SHA256SUMS"
done
cmp "$tmp/first/out/SHA256SUMS" "$tmp/second/elsewhere/out/SHA256SUMS" ||
  fail "the two builds of the release differ"
echo "the release is reproducible: both builds give the same SHA256SUMS"
