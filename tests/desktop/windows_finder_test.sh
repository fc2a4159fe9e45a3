#!/usr/bin/env bash
# Runs the finder of the Windows build from its zip under Wine on a virtual X desktop, as a
# Windows user meets it: unzips it into a temporary folder and runs veltrane-finder.exe there
# through the cases of finder_window.sh, each a look-up pasted into its field, the list copied out
# and the window closed with exit status 0.
#   windows_finder_test.sh ZIP
# Needs what windows_zip_test.sh needs. Only the zip's own DLLs are used: WINEPATH is cleared. A
# Wine session running in the prefix is ended first, and the one started here at the end.
set -u
zip=$(realpath "$1")

source "$(dirname "$0")/../../tools/shell/x_session.sh"
source "$(dirname "$0")/wine_window.sh"
source "$(dirname "$0")/finder_window.sh"
tmp=$x_session_dir
end_session() {
  wineserver -k 2>/dev/null
  x_session_stop
}
trap end_session EXIT

x_session_start || fail "no virtual X desktop"
wine_window_new_session
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
export LANG=C.UTF-8 LC_ALL=C.UTF-8

mkdir "$tmp/unzipped"
unzip -q "$zip" -d "$tmp/unzipped" || fail "cannot unzip $zip"
folder=$(find "$tmp/unzipped" -mindepth 1 -maxdepth 1 -type d)
[ -f "$folder/veltrane-finder.exe" ] || fail "no veltrane-finder.exe in $zip"

finder_window_cases "$folder" wine "$folder/veltrane-finder.exe"
echo "PASS: the zip's finder under Wine"
