#!/usr/bin/env bash
# Makes docs/screenshot.png: the window after a search for "xx不x", with its window manager frame,
# on a virtual X desktop (Xvfb and openbox) with the AR PL UKai and UMing fonts installed.
#   tools/screenshot.sh [PROGRAM [OUTPUT]]   defaults: build/ui/veltrane docs/screenshot.png
# Needs the Debian packages xvfb openbox wmctrl xdotool xclip imagemagick fonts-arphic-ukai
# fonts-arphic-uming.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/veltrane}")
output=$(realpath "${2:-$root/docs/screenshot.png}")

source "$root/tests/desktop/x_session.sh"
tmp=$x_session_dir
trap x_session_stop EXIT
x_session_start

mkdir -m 700 "$tmp/runtime" "$tmp/work"
(cd "$tmp/work" && unset QT_QPA_PLATFORM && LANG=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime" \
  exec "$program") &
x_session_pids+=($!)
# Polled rather than waited for with --sync, which gives up when a window vanishes under it, as
# Wine's own windows do while a program starts; Wine may also take a while to start one.
found() {
  timeout 5 xdotool search --onlyvisible --name '^Veltrane$' 2>/dev/null | head -n 1 >"$tmp/window"
  [ -s "$tmp/window" ]
}
until_ok 60 found
window=$(cat "$tmp/window")
timeout 10 xdotool windowactivate --sync "$window"

# The pattern is pasted into the input field, which has the focus; then the button is clicked.
printf '%s' 'xx不x' | timeout 30 xclip -quiet -selection clipboard >/dev/null 2>&1 &
x_session_pids+=($!)
until_ok 10 sh -c '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "xx不x" ]'
xdotool key --clearmodifiers ctrl+v
grab() { import -frame -window "$window" "ppm:$1"; }
grab "$tmp/before.ppm"
# The button's centre, (90, 335) of the 360 x 380 client area, scaled as the window is.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((90 * WIDTH / 360)) $((335 * HEIGHT / 380)) click 1 \
  mousemove 0 0

# The result shows once the picture differs from the one taken before the click.
changed() { grab "$tmp/after.ppm" && ! cmp -s "$tmp/before.ppm" "$tmp/after.ppm"; }
until_ok 10 changed
grab "$tmp/after.ppm"
convert "$tmp/after.ppm" -strip "$output"
echo "wrote $output"
