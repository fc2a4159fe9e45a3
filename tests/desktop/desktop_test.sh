#!/usr/bin/env bash
# Runs the real veltrane executable on a virtual X desktop with a window manager, as a user does:
# finds its window by title, pastes a pattern into the input field, clicks the search button,
# copies the whole result box to the clipboard and compares its bytes with the result text, then
# asks the window manager to close the window and checks that the program exits with 0 and writes
# nothing to standard output or standard error. Then starts it three more times and checks where
# its window comes up and that it closes with 0 and no output: with one of Qt's standard options
# (-qwindowgeometry), which must take effect; with arguments that neither Qt nor the program
# knows, which must change nothing; with a named pipe called tes.ico in its working directory,
# which must not hold up the start; and beside icon files of tests/icon_files.py: a valid one,
# which the window must show, and hostile ones (a PNG declaring 30000 x 30000 pixels, 65,535
# images, 2.8 GB of compressed text), which must neither hold up the start nor give an icon.
# Every wait is bounded. Exits with 77 (skipped) when Xvfb is not installed.
#   desktop_test.sh PROGRAM
set -u
program=$(realpath "$1")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb); the desktop test needs an X server."
  exit 77
fi
source "$(dirname "$0")/../../tools/shell/x_session.sh"
for tool in openbox xdotool xclip wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

tmp=$x_session_dir
trap x_session_stop EXIT
x_session_start || fail "no virtual X desktop"

# The program's own environment: a UTF-8 locale, Qt's runtime directory, the desktop platform.
mkdir -m 700 "$tmp/runtime"
unset QT_QPA_PLATFORM

# start NAME ARGUMENT...: starts the program with the arguments in the fresh folder $tmp/NAME.
start() {
  mkdir -p "$tmp/$1"
  window_start "$1" "$tmp/$1" 10 env LANG=C.UTF-8 LC_ALL= XDG_RUNTIME_DIR="$tmp/runtime" \
    "$program" "${@:2}"
}

# client_area_is NAME "X Y WIDTH HEIGHT": the client area, frame excluded, of the window.
client_area_is() {
  local client
  client=$(window_client_area)
  [ "$client" = "$2" ] || fail "$1: client area at x y width height $client, want $2"
}

# The window's icon property; openbox gives a window without an icon of its own a default one.
icon() { xprop -id "$window" _NET_WM_ICON | md5sum; }

# The client area lies where the program put it, even with the frame around it.
start search
without_icon=$(icon)
client_area_is search "400 300 360 380"
pattern='xx窝x'
search_in_window "$pattern" $'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n'
window_close search 10
echo "PASS: $pattern searched, copied and compared; closed with status 0 and no output"

# As X geometry does, the option places the frame's top-left corner; the client area lies inside
# the frame by its left and top extents.
start standard-option -qwindowgeometry 300x200+50+60
read -r left _ top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -c '0-9\n' ' ' | tr -s ' ')
[ -n "$top" ] || fail "standard-option: the window manager gave no frame extents"
client_area_is standard-option "$((50 + left)) $((60 + top)) 300 200"
window_close standard-option 10
echo "PASS: -qwindowgeometry placed the window"

start unknown-arguments --no-such-option -x extra
client_area_is unknown-arguments "400 300 360 380"
window_close unknown-arguments 10
echo "PASS: unknown arguments changed nothing"

mkdir -p "$tmp/named-pipe"
mkfifo "$tmp/named-pipe/tes.ico"
start named-pipe
window_close named-pipe 10
echo "PASS: a named pipe called tes.ico did not hold up the start"

python3 "$(dirname "$0")/../icon_files.py" "$tmp/icons" || fail "cannot make the icon files"
for name in multi-size png-30000 65535-entries compressed-text; do
  start "icons/$name"
  if [ "$name" = multi-size ]; then
    [ "$(icon)" != "$without_icon" ] || fail "$name: the window does not show the icon"
    shown="with its icon"
  else
    [ "$(icon)" = "$without_icon" ] || fail "$name: the window shows an icon"
    shown="without an icon"
  fi
  window_close "icons/$name" 10
  echo "PASS: beside the icon file $name the window came up $shown"
done
