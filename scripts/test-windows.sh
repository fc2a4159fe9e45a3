#!/usr/bin/env bash
# The Windows build, cross-built on Debian with MinGW-w64 and tested under Wine:
#   scripts/test-windows.sh
# installs what is missing, unpacks the Qt toolchain once into a cache folder, cross-builds the
# project into build-windows/ (the preset windows-tests), runs the tests there under Wine on a
# virtual X desktop (veltrane-search.exe's cases, the checks of the zip and the PE headers among
# them), makes the zip (build-windows/veltrane-VERSION-win64.zip), shows the zip's
# veltrane-search.exe on consoles and in a Chinese user's Windows, and runs the window and the
# finder from the unpacked zip as a user does; then makes the installer
# (build-windows/veltrane-VERSION-win64-setup.exe) and installs, runs, upgrades and uninstalls it.
#   scripts/test-windows.sh --toolchain
# only unpacks the toolchain if needed and prints its folder, for the presets windows and
# windows-tests, which take it from VELTRANE_QT_MINGW.
#
# The toolchain archive is the one VELTRANE_QT_MINGW_ARCHIVE names, else ../shared/toolchains/
# qt5-mingw64.tar.xz beside the repository; tools/qt-mingw/build-qt-mingw.sh makes it. It is
# unpacked into ${XDG_CACHE_HOME:-~/.cache}/veltrane/toolchain-HASH, HASH from its content, so
# each archive has its folder and folders of other archives change nothing.
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"

# toolchain: unpacks the archive unless done before and prints the toolchain's folder.
toolchain() {
  local default=$veltrane_root/../shared/toolchains/qt5-mingw64.tar.xz
  local archive=${VELTRANE_QT_MINGW_ARCHIVE:-$default}
  if [ ! -f "$archive" ]; then
    [ -z "${VELTRANE_QT_MINGW_ARCHIVE:-}" ] || fail "VELTRANE_QT_MINGW_ARCHIVE: no file $archive"
    default=$(realpath -m "$default")
    fail "no Qt toolchain archive for MinGW-w64 at $default (or set VELTRANE_QT_MINGW_ARCHIVE)." \
      "Make it there from Debian's packages, in about an hour on two cores, with"$'\n' \
      " tools/qt-mingw/build-qt-mingw.sh $default"
  fi
  local sum cache folder unpacking
  sum=$(sha256sum "$archive" | cut -c1-16)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/veltrane
  folder=$cache/toolchain-$sum
  if [ ! -f "$folder/qt5-mingw/mingw-w64.cmake" ]; then
    echo "unpacking $archive into $folder" >&2
    mkdir -p "$cache"
    unpacking=$(mktemp -d "$cache/unpacking.XXXXXX")
    tar -xJf "$archive" -C "$unpacking"
    rm -rf "$folder"
    mv "$unpacking" "$folder"
  fi
  echo "$folder/qt5-mingw"
}

if [ "${1:-}" = --toolchain ]; then
  toolchain
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: $0 [--toolchain]" >&2; exit 2; }
build="build-windows"

step "Packages"
scripts/install-deps.sh windows

step "Qt toolchain for MinGW-w64"
VELTRANE_QT_MINGW=$(toolchain)
export VELTRANE_QT_MINGW
echo "toolchain: $VELTRANE_QT_MINGW"

# Wine: a prefix of the build's own, quiet, offline, with the arguments passed as UTF-8 and the
# DLLs of Qt and of the MinGW runtime found for programs run from the build folder.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
export WINEPREFIX=$veltrane_root/$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
runtime_dirs=("$VELTRANE_QT_MINGW/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
  runtime_dirs+=("$(dirname "$(realpath "$found")")")
done
WINEPATH=""
for dir in "${runtime_dirs[@]}"; do WINEPATH+="${WINEPATH:+;}$(windows_path "$dir")"; done
export WINEPATH
unset QT_QPA_PLATFORM QT_PLUGIN_PATH

# Wine needs an X display even for Qt's offscreen platform, so everything below runs on one.
source tools/shell/x_session.sh
stop() {
  wineserver -k 2>/dev/null || true
  x_session_stop
}
trap stop EXIT
x_session_start || fail "no virtual X desktop"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "Wine prefix in $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  timeout 300 wineboot -i
fi
# One Wine server for the whole run: started anew for each program, Wine can take longer than
# the build gives a test program to list its tests.
wineserver -p || true  # fails if one runs already, which then serves
timeout 120 wine cmd /c exit

step "Cross build in $build/"
cmake --preset windows-tests
cmake --build --preset windows-tests

step "Tests under Wine"
# Qt Test logs through OutputDebugString when no console is attached; Wine's debugstr channel
# (the test preset's WINEDEBUG) hands that to standard error, where ctest shows it for a failing
# test. tests/wine_runner.sh tries a test again only when Wine itself failed it, and notes each
# such try in the log below.
retries=$build/wine-retries.log
rm -f "$retries"
timeout 900 ctest --preset windows-tests
if [ -s "$retries" ]; then
  echo "Wine's own faults, each tried again:"
  cat "$retries"
fi

step "The zip"
version=$(project_version)
zip=$build/veltrane-$version-win64.zip
rm -f "$zip"
cpack --preset windows-tests
[ -f "$zip" ] || fail "cpack made no $zip"
folder=veltrane-$version-win64
tmp=$x_session_dir
unzip -q "$zip" -d "$tmp/unzipped"

# On a console the text goes out as UTF-16, so the console's code page does not matter. Wine's
# console on a terminal hands it on as UTF-8, between cursor escapes and with CR CR LF line ends.
step "veltrane-search.exe from the zip on a console, with the code pages 437, 936 and 65001"
companion=$tmp/unzipped/$folder/veltrane-search.exe
for codepage in 437 936 65001; do
  command="wine cmd /c 'chcp $codepage >nul & $(windows_path "$companion") xx窝x'"
  status=0
  env -u WINEPATH timeout 60 script -qec "$command" /dev/null </dev/null >"$tmp/console" ||
    status=$?
  tr -d '\r' <"$tmp/console" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' >"$tmp/shown"
  printf '安乐窝\n调三窝四\n条三窝四\n' | cmp -s - "$tmp/shown" ||
    fail "the console with code page $codepage (status $status) shows:" $'\n' \
      "$(od -c "$tmp/console" | head -20)"
done
echo "veltrane-search.exe: the same on every console code page"

# With no LANGUAGE, LC_ALL, LC_MESSAGES or LANG in its environment, the companion speaks the
# language of the user's Windows settings, which Wine takes from the locale it starts in (made by
# the companion's cases, tests/veltrane-search/locales.cmake).
step "veltrane-search.exe in the language of a Chinese user's Windows"
command="set LANG=& set LC_ALL=& set LC_MESSAGES=& set LANGUAGE=& $(windows_path "$companion") -q"
status=0
env -u WINEPATH -u LC_ALL -u LANGUAGE LANG=zh_CN.UTF-8 \
  LOCPATH="$veltrane_root/$build/tests/veltrane-search/locales" \
  timeout 60 wine cmd /c "$command" </dev/null >"$tmp/said" 2>&1 || status=$?
grep -q '^veltrane-search: 未知选项' "$tmp/said" ||
  fail "veltrane-search.exe in a Chinese Windows (status $status) says: $(cat "$tmp/said")"
echo "veltrane-search.exe: Chinese from the Windows settings"

step "The window from the zip under Wine, as a user meets it"
timeout 300 bash tests/desktop/windows_zip_test.sh "$zip"

step "The finder from the zip under Wine, as a user meets it"
timeout 300 bash tests/desktop/windows_finder_test.sh "$zip"

step "The installer under Wine: installed, run, upgraded and uninstalled"
cmake --build --preset windows-tests --target installer
setup=$build/veltrane-$version-win64-setup.exe
# The Chinese pages run in zh_CN.UTF-8, which the companion's cases made.
LOCPATH="$veltrane_root/$build/tests/veltrane-search/locales" \
  timeout 600 bash tests/desktop/windows_installer_test.sh "$setup" "$zip"

step "Windows build checked: $zip and $setup"
