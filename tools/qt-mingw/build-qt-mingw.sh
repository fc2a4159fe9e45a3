#!/usr/bin/env bash
# Makes the Windows Qt toolchain archive that scripts/test-windows.sh unpacks:
#   tools/qt-mingw/build-qt-mingw.sh [OUTPUT.tar.xz]     (default: ./qt5-mingw64.tar.xz)
# Qt 5.15.8 qtbase for 64-bit Windows (x86_64-w64-mingw32, posix threads), shared DLLs,
# cross-built with Debian 12's MinGW-w64 GCC 12 from Debian 12's qtbase source package with the
# upstream fixes Debian backports to it; GoogleTest built the same way; GNU libintl 0.21 from
# Debian 12's gettext source package, static and as a DLL, without iconv; the CMake toolchain file
# mingw-w64.cmake beside this script. One folder, qt5-mingw/, for the prefix /opt/qt5-mingw that
# Qt's files name (the folder can be unpacked anywhere). About an hour on two cores.
#
# Installs the Debian packages it needs as root or through sudo; everything else runs as the
# calling user. The source package is fetched through a private apt configuration in the work
# folder, so the system's sources and package lists are left as they are. Qt is installed into a
# staging folder, never into /opt.
#
# The same inputs give the same archive: names sorted, every mtime SOURCE_DATE_EPOCH (default:
# the date of the source package's last changelog entry, which MinGW's linker and strip also
# write as the DLLs' PE timestamp), owner 0/0, xz single-threaded. Qt's DLLs and qmake keep the
# path of the source they were built from (in their warning and assertion texts), so the work
# folder has a fixed name: ${TMPDIR:-/tmp}/qt5-mingw-work. It must not exist beforehand, and is
# removed at the end.
set -euo pipefail
umask 022
export LC_ALL=C.UTF-8

qt_version=5.15.8
debian_version=5.15.8+dfsg-11+deb12u3
gettext_version=0.21-12
prefix=/opt/qt5-mingw
jobs=$(nproc)
here=$(dirname "$(realpath "$0")")
out=$(realpath -m "${1:-qt5-mingw64.tar.xz}")
work=${TMPDIR:-/tmp}/qt5-mingw-work
stage=$work/stage

source "$here/../shell/common.sh"

step "Packages"
# Host compiler and tools for qmake/moc/rcc/uic, the cross compiler, GoogleTest's source.
install_missing g++ make perl patch xz-utils cmake g++-mingw-w64-x86-64-posix googletest

mkdir "$work" 2>/dev/null ||
  fail "$work exists: another build is running, or an interrupted one left it (remove it)"
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP   # so that the folder goes on Ctrl-C too
cd "$work"
SECONDS=0

step "Qt $debian_version source"
# A private apt configuration whose sources are the system's own, for binary and source
# packages alike; its package lists and caches stay in the work folder.
apt=$work/apt
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
touch "$apt/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb\1/p; s/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' \
    "$list" >>"$apt/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  sed 's/^Types:.*/Types: deb deb-src/' "$sources" >"$apt/sources.list.d/$(basename "$sources")"
done
private_apt=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
             -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -q)
apt-get "${private_apt[@]}" update >/dev/null
# Run as root, apt downloads as its user _apt, which must be able to write the folder.
mkdir downloads
[ "$(id -u)" -ne 0 ] || ! id _apt >/dev/null 2>&1 || chown _apt downloads
(cd downloads &&
  apt-get "${private_apt[@]}" source --download-only "qtbase-opensource-src=$debian_version" &&
  apt-get "${private_apt[@]}" source --download-only "gettext=$gettext_version" &&
  apt-get "${private_apt[@]}" download libwine-dev) >/dev/null
tar xJf "downloads/qtbase-opensource-src_$qt_version+dfsg.orig.tar.xz"
qtsrc=$work/qtbase-everywhere-src-$qt_version
tar xJf "downloads/qtbase-opensource-src_$debian_version.debian.tar.xz" debian/patches debian/changelog
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' debian/changelog | head -n1)" +%s)
fi
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH"))"

# The fixes that Debian backports from upstream Qt (its series up to "# Debian specific"), the
# security fixes among them; Debian's own build changes are left out.
sed '/^# Debian specific/q' debian/patches/series | grep -v '^#' | grep . >upstream-fixes
while read -r fix; do patch -d "$qtsrc" -p1 -s <"debian/patches/$fix"; done <upstream-fixes
echo "applied $(wc -l <upstream-fixes) upstream fixes"

# Debian's source leaves out the Wintab headers that the Windows platform plugin includes;
# Wine's (package libwine-dev) declare the same API, with three Wine-only macros shimmed.
dpkg-deb -x downloads/libwine-dev_*.deb wine-dev
wintab=$qtsrc/src/3rdparty/wintab
mkdir -p "$wintab"
cp wine-dev/usr/include/wine/wine/windows/pktdef.h "$wintab/"
cat >wintab-shim.h <<'EOF'
#ifndef WINELIB_NAME_AW
# ifdef UNICODE
#  define WINELIB_NAME_AW(func) func##W
# else
#  define WINELIB_NAME_AW(func) func##A
# endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
# define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
# define API WINAPI
#endif
EOF
awk -v shim=wintab-shim.h '
  { print }
  !done && $0 == "#define __WINE_WINTAB_H" { while ((getline line < shim) > 0) print line; done = 1 }
  END { if (!done) exit 1 }' wine-dev/usr/include/wine/wine/windows/wintab.h >"$wintab/wintab.h" ||
  fail "Wine's wintab.h has no '#define __WINE_WINTAB_H' line to put the shim after"

step "Qt: configure and build"
mkdir build && cd build
"$qtsrc/configure" -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
  -prefix "$prefix" -opensource -confirm-license -release -shared -nomake examples -nomake tests \
  -no-opengl -no-dbus -no-icu -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz \
  -qt-freetype -no-sql-sqlite -no-sql-odbc
make sub-src-qmake_all
make -C src -j"$jobs" sub-widgets-make_first sub-testlib-make_first sub-winmain-make_first \
  sub-platformsupport-make_first sub-uic-make_first
make -C src/plugins/platforms -j"$jobs" sub-windows-make_first sub-offscreen-make_first
make -C src/plugins/imageformats -j"$jobs" sub-ico-make_first sub-gif-make_first
make -C src/plugins/styles -j"$jobs"

step "Qt: install into the staging folder"
for dir in src/corelib src/gui src/widgets src/testlib src/winmain src/platformsupport \
           src/tools/bootstrap src/tools/moc src/tools/rcc src/tools/uic src/tools/qvkgen \
           src/tools/tracegen src/plugins/platforms/windows src/plugins/platforms/offscreen \
           src/plugins/imageformats/ico src/plugins/imageformats/gif \
           src/plugins/styles/windowsvista; do
  make -C "$dir" install INSTALL_ROOT="$stage" >/dev/null
done
make install_mkspecs INSTALL_ROOT="$stage" >/dev/null
qt=$stage$prefix
install -m 755 bin/qmake "$qt/bin/qmake"   # Qt's CMake files check that it exists
strip "$qt/bin/qmake"
rm -f "$qt"/lib/libQt5Bootstrap.*
for f in "$qt"/bin/*.dll "$qt"/plugins/*/*.dll; do x86_64-w64-mingw32-strip --strip-unneeded "$f"; done
mkdir -p "$qt/licenses" && cp "$qtsrc"/LICENSE.* "$qt/licenses/"
cp "$work/upstream-fixes" "$qt/licenses/qtbase-upstream-fixes.txt"   # which fixes are in

step "GoogleTest"
cmake -S /usr/src/googletest -B "$work/gtest" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$work/gtest" -j"$jobs" >/dev/null
DESTDIR=$stage cmake --install "$work/gtest" >/dev/null

step "GNU libintl"
# gettext's runtime library alone, for programs that bring their own catalogues in UTF-8: no
# iconv, so no conversion to another character set; the catalogue folder built in is never used,
# since such a program names its own with bindtextdomain.
tar xJf "downloads/gettext_${gettext_version%-*}.orig.tar.xz"
cd "$work/gettext-${gettext_version%-*}/gettext-runtime"
./configure --host=x86_64-w64-mingw32 \
  CC=x86_64-w64-mingw32-gcc-posix --prefix="$prefix" CFLAGS="-O2 -ffile-prefix-map=$work=." \
  LDFLAGS="-s -Wl,--no-insert-timestamp" --enable-static --enable-shared --enable-threads=windows \
  --disable-java --disable-csharp --disable-libasprintf --without-libiconv-prefix \
  am_cv_func_iconv=no >/dev/null
make -C intl -j"$jobs" >/dev/null
make -C intl install DESTDIR="$work/intl-stage" >/dev/null
intl=$work/intl-stage$prefix
install -m 644 "$intl/include/libintl.h" "$qt/include/"
install -m 644 "$intl/lib/libintl.a" "$intl/lib/libintl.dll.a" "$qt/lib/"
install -m 755 "$intl/bin/libintl-8.dll" "$qt/bin/"   # stripped when linked (-s)
install -m 644 intl/COPYING.LIB "$qt/licenses/libintl-COPYING.LIB"
printf '%s\n' "GNU libintl from gettext 0.21 (LGPL-2.1-or-later), built from Debian 12's source" \
  "package gettext $gettext_version: gettext-runtime/intl, for x86_64-w64-mingw32, without iconv." \
  >"$qt/licenses/libintl-source.txt"
cd "$work"

step "Archive"
cp "$here/mingw-w64.cmake" "$qt/"
tar -C "$stage${prefix%/*}" --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
  --owner=0 --group=0 --numeric-owner -cf - "${prefix##*/}" | xz -6 -T1 --check=crc64 >"$work/out.tar.xz"
mkdir -p "$(dirname "$out")"
mv "$work/out.tar.xz" "$out"
echo "wrote $out in $((SECONDS / 60)) min $((SECONDS % 60)) s"
sha256sum "$out"
