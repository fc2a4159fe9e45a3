#!/usr/bin/env bash
# Runs the Windows build from its zip under Wine on a virtual X desktop, as a Windows user meets
# it: unzips it into a temporary folder and starts veltrane.exe there, where tes.ico lies; finds
# the window by its title and checks its client area; pastes a pattern, clicks the search button,
# copies the result box out and compares its bytes with the result text; closes the window and
# checks exit status 0, no output and no file written. Then starts the program from a folder
# without tes.ico, from one whose tes.ico is not an image and from folders with the hostile icon
# files of tests/icon_files.py (a PNG declaring 30000 x 30000 pixels, 65,535 images, 2.8 GB of
# compressed text): the window comes up alike, with the icon that Windows gives a window without
# one (not the icon of tes.ico). Every wait is bounded.
#   windows_zip_test.sh ZIP
# Needs Wine (wine, a prepared WINEPREFIX in the environment), Xvfb, openbox, xdotool, xclip,
# wmctrl, x11-utils, unzip and python3. Only the zip's own DLLs are used: WINEPATH is cleared. A
# Wine session running in the prefix is ended first, and the one started here at the end.
set -u
zip=$(realpath "$1")

source "$(dirname "$0")/../../tools/shell/x_session.sh"
tmp=$x_session_dir
end_session() {
  wineserver -k 2>/dev/null
  x_session_stop
}
trap end_session EXIT

x_session_start || fail "no virtual X desktop"
# Wine's desktop process, which also carries the clipboard between Windows and X, stays on the
# display it started on: a Wine session still running in the prefix would take the copied result
# to another display. So the programs here start a session of their own.
wineserver -k 2>/dev/null
timeout 30 wineserver -w || fail "the Wine session running in $WINEPREFIX did not end"
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
export LANG=C.UTF-8 LC_ALL=C.UTF-8

mkdir "$tmp/unzipped" "$tmp/no-icon" "$tmp/bad-icon"
unzip -q "$zip" -d "$tmp/unzipped" || fail "cannot unzip $zip"
folder=$(find "$tmp/unzipped" -mindepth 1 -maxdepth 1 -type d)
if [ ! -f "$folder/veltrane.exe" ] || [ ! -f "$folder/tes.ico" ]; then
  fail "no veltrane.exe and tes.ico in $zip"
fi
printf 'not an icon\n' >"$tmp/bad-icon/tes.ico"
python3 "$(dirname "$0")/../icon_files.py" "$tmp/icons" || fail "cannot make the icon files"

# What the folders and Wine's drive C hold before a run, to see afterwards that nothing changed.
snapshot() {
  (cd "$tmp" && find unzipped no-icon bad-icon icons -exec ls -ld --time-style=+%s.%N {} + |
    awk '{ $1 = $1; print }' | sort)
  find "$WINEPREFIX/drive_c" -newer "$tmp/stamp" -type f 2>/dev/null | sort
}

# start NAME DIR: starts veltrane.exe from DIR; its client area lies where the program put it.
# Wine's X window of a framed top-level is its client area; openbox draws the frame around it.
start() {
  touch "$tmp/stamp"
  snapshot >"$tmp/before"
  window_start "$1" "$2" 60 wine "$folder/veltrane.exe"
  local client
  client=$(window_client_area)
  [ "$client" = "400 300 360 380" ] ||
    fail "$1: client area at x y width height $client, want 400 300 360 380"
}

# stop NAME: closes the window; exit status 0, no output, nothing written.
stop() {
  window_close "$1" 20
  snapshot >"$tmp/after"
  diff "$tmp/before" "$tmp/after" || fail "$1: files were written or changed"
}

icon() { xprop -id "$window" _NET_WM_ICON | md5sum; }

start unzipped "$folder"
with_icon=$(icon)
pattern='xx窝x'
search_in_window "$pattern" $'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n'
stop unzipped
echo "started in the unzipped folder: $pattern searched, copied and compared; closed with 0"

start no-icon "$tmp/no-icon"
without_icon=$(icon)
stop no-icon
[ "$without_icon" != "$with_icon" ] ||
  fail "without tes.ico in the working directory, the window still shows its icon"
echo "started in a folder without tes.ico: the window came up without its icon; closed with 0"

start bad-icon "$tmp/bad-icon"
bad_icon=$(icon)
stop bad-icon
[ "$bad_icon" = "$without_icon" ] || fail "a tes.ico that is not an image gave the window an icon"
echo "started in a folder whose tes.ico is not an image: no icon; closed with 0"

for name in png-30000 65535-entries compressed-text; do
  start "$name" "$tmp/icons/$name"
  [ "$(icon)" = "$without_icon" ] || fail "the icon file $name gave the window an icon"
  stop "$name"
  echo "started in a folder whose tes.ico is $name: no icon; closed with 0"
done
echo "PASS: the zip's window under Wine"
