#!/usr/bin/env bash
# Runs the Windows build from its zip under Wine on a virtual X desktop, as a Windows user meets
# it: unzips it into a temporary folder and runs veltrane.exe there, where tes.ico lies, end to end
# (wine_window.sh: the window, its icon, a search pasted, clicked and copied out, the close with
# exit status 0; then started from folders without a usable tes.ico, hostile ones among them).
#   windows_zip_test.sh ZIP
# Needs Wine (wine, a prepared WINEPREFIX in the environment), Xvfb, openbox, xdotool, xclip,
# wmctrl, x11-utils, unzip and python3. Only the zip's own DLLs are used: WINEPATH is cleared. A
# Wine session running in the prefix is ended first, and the one started here at the end.
set -u
zip=$(realpath "$1")

source "$(dirname "$0")/../../tools/shell/x_session.sh"
source "$(dirname "$0")/wine_window.sh"
wine_window_from_zip "$zip" veltrane.exe

wine_window_end_to_end "$folder/veltrane.exe" "$folder"
echo "PASS: the zip's window under Wine"
