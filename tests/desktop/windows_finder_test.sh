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
wine_window_from_zip "$zip" veltrane-finder.exe

finder_window_cases "$folder" wine "$folder/veltrane-finder.exe"
echo "PASS: the zip's finder under Wine"
