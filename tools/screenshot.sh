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

source "$root/tools/shell/x_session.sh"
tmp=$x_session_dir
trap x_session_stop EXIT
x_session_start

mkdir -m 700 "$tmp/runtime" "$tmp/work"
unset QT_QPA_PLATFORM
window_start screenshot "$tmp/work" 60 env LANG=C.UTF-8 XDG_RUNTIME_DIR="$tmp/runtime" "$program"
grab() { import -frame -window "$window" "ppm:$1"; }
window_paste 'xx不x'
grab "$tmp/before.ppm"
window_click_search
xdotool mousemove 0 0

# The result shows once the picture differs from the one taken before the click.
changed() { grab "$tmp/after.ppm" && ! cmp -s "$tmp/before.ppm" "$tmp/after.ppm"; }
until_ok 10 changed
grab "$tmp/after.ppm"
convert "$tmp/after.ppm" -strip "$output"
echo "wrote $output"
