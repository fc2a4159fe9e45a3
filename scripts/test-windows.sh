#!/usr/bin/env bash
# The Windows build, cross-built on Debian with MinGW-w64 and tested under Wine:
#   scripts/test-windows.sh
# installs what is missing, unpacks the Qt toolchain once into a cache folder, cross-builds the
# project into build-windows/, runs the tests there under Wine on a virtual X desktop, makes the
# zip (build-windows/veltrane-VERSION-win64.zip), checks what it holds, checks the companion's bytes
# and runs the window from the unpacked zip as a user does.
#
# VELTRANE_QT_MINGW_ARCHIVE names the toolchain archive (default: ../shared/toolchains/
# qt5-mingw64.tar.xz beside the repository); XDG_CACHE_HOME moves the cache.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
build=build-windows

step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

step "Packages"
scripts/install-deps.sh windows

step "Qt toolchain for MinGW-w64"
archive=${VELTRANE_QT_MINGW_ARCHIVE:-$repo/../shared/toolchains/qt5-mingw64.tar.xz}
[ -f "$archive" ] || fail "no toolchain archive at $archive (set VELTRANE_QT_MINGW_ARCHIVE)"
sum=$(sha256sum "$archive" | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/veltrane
toolchain=$cache/toolchain-$sum/qt5-mingw
if [ ! -f "$toolchain/mingw-w64.cmake" ]; then
  echo "unpacking $archive into $cache/toolchain-$sum"
  mkdir -p "$cache"
  unpacking=$(mktemp -d "$cache/unpacking.XXXXXX")
  tar -xJf "$archive" -C "$unpacking"
  rm -rf "$cache/toolchain-$sum"
  mv "$unpacking" "$cache/toolchain-$sum"
fi
echo "toolchain: $toolchain"

# Wine: a prefix of the build's own, quiet, offline, with the arguments passed as UTF-8 and the
# DLLs of Qt and of the MinGW runtime found for programs run from the build folder.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
export WINEPREFIX=$repo/$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
runtime_dirs=("$toolchain/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
  runtime_dirs+=("$(dirname "$(realpath "$found")")")
done
WINEPATH=""
for dir in "${runtime_dirs[@]}"; do WINEPATH+="${WINEPATH:+;}$(windows_path "$dir")"; done
export WINEPATH
unset QT_QPA_PLATFORM QT_PLUGIN_PATH

# Wine needs an X display even for Qt's offscreen platform, so everything below runs on one.
source tests/desktop/x_session.sh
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
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BUILD_TESTS=ON -DVELTRANE_BUILD_BENCHMARKS=ON
cmake --build "$build" -j "$(nproc)"

step "Tests under Wine"
# Qt Test logs through OutputDebugString when no console is attached; Wine's debugstr channel
# hands that to standard error, where ctest shows it for a failing test. Wine itself now and then
# drops a client ("recvmsg: Connection reset by peer") or hangs a process at its start, whatever
# the program; so a test that fails runs again, and only one that fails three times fails here.
(cd "$build" && WINEDEBUG=-all,+debugstr timeout 900 ctest --output-on-failure -j "$(nproc)" \
  --timeout 120 --repeat until-pass:3)

step "The programs' PE headers"
pe_field() { x86_64-w64-mingw32-objdump -p "$1" | awk -v f="$2" '$1 == f && !n++ { print $2 }'; }
for program in ui/veltrane.exe:2 cli/veltrane-search.exe:3; do
  file=$build/${program%:*}
  magic=$(pe_field "$file" Magic)
  subsystem=$(pe_field "$file" Subsystem)
  echo "$(basename "$file"): magic $magic (020b is PE32+, 64-bit), subsystem $((16#$subsystem))"
  [ "$magic" = 020b ] || fail "$file is not a 64-bit program"
  [ "$((16#$subsystem))" = "${program#*:}" ] || fail "$file has subsystem $subsystem"
done
# Qt gives a resource named IDI_ICON1 to every window as its icon, tes.ico or not.
! LC_ALL=C grep -qaP 'I\x00D\x00I\x00_\x00I\x00C\x00O\x00N\x001\x00' "$build/ui/veltrane.exe" ||
  fail "veltrane.exe holds a resource named IDI_ICON1"

step "The zip"
version=$(sed -n 's/^project(veltrane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$build/veltrane-$version-win64.zip
rm -f "$zip"
(cd "$build" && cpack -G ZIP)
[ -f "$zip" ] || fail "cpack made no $zip"
folder=veltrane-$version-win64
unzip -Z1 "$zip" | grep -v '/$' | sort >"$x_session_dir/zip-files"
sort >"$x_session_dir/expected-files" <<EOF
$folder/veltrane.exe
$folder/veltrane-search.exe
$folder/Qt5Core.dll
$folder/Qt5Gui.dll
$folder/Qt5Widgets.dll
$folder/platforms/qwindows.dll
$folder/imageformats/qico.dll
$folder/libstdc++-6.dll
$folder/libgcc_s_seh-1.dll
$folder/libwinpthread-1.dll
$folder/tes.ico
$folder/README.txt
$folder/LICENSE.txt
$folder/NOTICE.txt
$folder/licenses/veltrane-copyright.txt
$folder/licenses/LGPL-3.txt
$folder/licenses/GPL-3.txt
$folder/licenses/qtbase-copyright.txt
$folder/licenses/mingw-w64-copyright.txt
$folder/licenses/gcc-copyright.txt
EOF
diff -u "$x_session_dir/expected-files" "$x_session_dir/zip-files" ||
  fail "unexpected files in the zip"
size=$(stat -c %s "$zip")
echo "$zip: $size bytes"
[ "$size" -le $((15 * 1024 * 1024)) ] || fail "the zip is larger than 15 MB"

step "veltrane-search.exe from the zip under Wine: the bytes of the Linux program"
tmp=$x_session_dir
unzip -q "$zip" -d "$tmp/unzipped"
companion=$tmp/unzipped/$folder/veltrane-search.exe
failures=0
# check NAME STATUS STDOUT STDERR ARGS...: one run, both streams redirected to files.
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4 status=0
  shift 4
  (unset WINEPATH && timeout 60 wine "$companion" "$@") >"$tmp/out" 2>"$tmp/err" || status=$?
  if [ "$status" != "$want_status" ] || ! printf '%s' "$want_out" | cmp -s - "$tmp/out" ||
    ! printf '%s' "$want_err" | cmp -s - "$tmp/err"; then
    echo "FAIL $name: status $status (want $want_status)"
    od -c "$tmp/out" | head -5
    od -c "$tmp/err" | head -5
    failures=$((failures + 1))
  fi
}
try_help=$'\nTry \'veltrane-search --help\'.\n'
listed=$'安乐窝\n调三窝四\n条三窝四\n'
check listed 0 "$listed" '' 'xx窝x'
check window-text 0 $'为您找到以下成语:\n'"$listed" '' --window-text 'xx窝x'
check not-found 1 '' $'veltrane-search: 对不起，没有找到任何相关内容!\n' '哀xx '
check outside-basic-plane 1 '' $'veltrane-search: 对不起，没有找到任何相关内容!\n' '𠀀xxx'
check empty 2 '' $'veltrane-search: 输入不能为空!\n' ''
check wrong-length 2 '' $'veltrane-search: 非法输入!输入长度必须为4!\n' '哀xx'
check wildcards 2 '' $'veltrane-search: 非法输入!\n' 'XXXX'
check no-pattern 2 '' "veltrane-search: a pattern is needed$try_help"
(unset WINEPATH && timeout 60 wine "$companion" 'xx不x') >"$tmp/out"
lines=$(wc -l <"$tmp/out")
if [ "$lines" != 1252 ] || grep -q $'\r' "$tmp/out"; then
  echo "FAIL largest: $lines lines, want 1252 ending in line feeds alone"
  failures=$((failures + 1))
fi

# On a console the text goes out as UTF-16, so the console's code page does not matter. Wine's
# console on a terminal hands it on as UTF-8, between cursor escapes and with CR CR LF line ends.
for codepage in 437 936 65001; do
  command="wine cmd /c 'chcp $codepage >nul & $(windows_path "$companion") xx窝x'"
  env -u WINEPATH timeout 60 script -qec "$command" /dev/null </dev/null >"$tmp/console" || true
  tr -d '\r' <"$tmp/console" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' >"$tmp/shown"
  if ! printf '%s' "$listed" | cmp -s - "$tmp/shown"; then
    echo "FAIL console with code page $codepage shows:" && cat "$tmp/shown"
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] || fail "$failures checks of veltrane-search.exe"
echo "veltrane-search.exe: redirected and console output as on Linux"

step "veltrane-search.exe from the zip under Wine: pinyin patterns and readings"
(unset WINEPATH && bash tests/companion_pinyin.sh wine "$companion") ||
  fail "pinyin checks of veltrane-search.exe"

step "The window from the zip under Wine, as a user meets it"
timeout 300 bash tests/desktop/windows_zip_test.sh "$zip"

step "Windows build checked: $zip"
