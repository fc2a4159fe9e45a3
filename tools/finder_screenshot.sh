#!/usr/bin/env bash
# Makes the finder's screenshots, docs/finder-zh.png and docs/finder-en.png: the window after the
# initials yffs were typed and Enter chose the first idiom found, 一帆风顺, with its detail; in
# Chinese and in English, with the window manager's frame, on a virtual X desktop (Xvfb and
# openbox) with the AR PL UKai and UMing fonts installed.
#   tools/finder_screenshot.sh [PROGRAM [FOLDER]]   defaults: build/finder/veltrane-finder docs
# Needs the Debian packages xvfb openbox wmctrl xdotool xclip imagemagick fonts-arphic-ukai
# fonts-arphic-uming qttranslations5-l10n.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/finder/veltrane-finder}")
folder=$(realpath "${2:-$root/docs}")

x_session_title='Veltrane 查找'
source "$root/tools/shell/x_session.sh"
tmp=$x_session_dir
trap x_session_stop EXIT
x_session_start

mkdir -m 700 "$tmp/runtime" "$tmp/work"
unset QT_QPA_PLATFORM
grab() { import -frame -window "$window" "ppm:$1"; }
for language in zh en; do
  case $language in
    zh) locale=(LANG=C.UTF-8 LANGUAGE=) ;;
    en) locale=(LANG=C.UTF-8 LANGUAGE=en_US) ;;
  esac
  window_start "$language" "$tmp/work" 60 env "${locale[@]}" LC_ALL= \
    XDG_RUNTIME_DIR="$tmp/runtime" "$program"
  # The initials are the fifth field.
  xdotool key --clearmodifiers Tab Tab Tab Tab
  window_paste yffs
  grab "$tmp/before.ppm"
  xdotool key --clearmodifiers Return
  xdotool mousemove 0 0
  # The detail shows once the picture differs from the one taken before Enter.
  changed() { grab "$tmp/after.ppm" && ! cmp -s "$tmp/before.ppm" "$tmp/after.ppm"; }
  until_ok 10 changed
  grab "$tmp/after.ppm"
  convert "$tmp/after.ppm" -strip "$folder/finder-$language.png"
  window_close "$language" 10
  echo "wrote $folder/finder-$language.png"
done
