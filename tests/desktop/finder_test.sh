#!/usr/bin/env bash
# Runs veltrane-finder as the desktop entry of an installed tree starts it, on a virtual X desktop
# with a window manager: the program that the entry's Exec names, under the tree ROOT, whose
# window must carry the entry's StartupWMClass; then the cases of finder_window.sh, each a user's
# look-up copied out of the list. The program runs with its home and every XDG folder fresh and
# empty, and they must stay so: it writes nothing. Exits with 77 (skipped) when Xvfb is not
# installed.
#   finder_test.sh ROOT DESKTOP-ENTRY
set -u
root=$(realpath "$1")
entry=$2

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb); the desktop test needs an X server."
  exit 77
fi
source "$(dirname "$0")/../../tools/shell/x_session.sh"
source "$(dirname "$0")/finder_window.sh"
for tool in openbox xdotool xclip wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
trap x_session_stop EXIT
x_session_start || fail "no virtual X desktop"

exec_line=$(sed -n 's/^Exec=//p' "$entry")
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$exec_line" ] && [ -n "$class" ] || fail "$entry names no Exec or no StartupWMClass"
program=$root$exec_line
[ -x "$program" ] || fail "the entry's Exec, $exec_line, is no program under $root"

user=$x_session_dir/user
mkdir -m 700 "$user" "$user/home" "$user/config" "$user/cache" "$user/data" "$user/state" \
  "$user/runtime"
unset QT_QPA_PLATFORM
command=(env LANG=C.UTF-8 LC_ALL= LANGUAGE= HOME="$user/home" XDG_CONFIG_HOME="$user/config"
  XDG_CACHE_HOME="$user/cache" XDG_DATA_HOME="$user/data" XDG_STATE_HOME="$user/state"
  XDG_RUNTIME_DIR="$user/runtime" "$program")

window_start entry "$user/home" 10 "${command[@]}"
xprop -id "$window" WM_CLASS | grep -Fq "\"$class\"" ||
  fail "the window's class, $(xprop -id "$window" WM_CLASS), is not the entry's $class"
window_close entry 10
echo "PASS: the entry's $exec_line came up with the window class $class; closed with status 0"

finder_window_cases "$user/home" "${command[@]}"

written=$(find "$user" -mindepth 2)
[ -z "$written" ] || fail "the finder wrote into its home or XDG folders: $written"
echo "PASS: after typing, copying and closing, its home and XDG folders are still empty"
