# shellcheck shell=bash
# A virtual X desktop for the scripts that run the real programs, and a user's hands on a window
# there. Sourced, not run; it sources common.sh as well:
#
#   source tools/shell/x_session.sh
#   trap x_session_stop EXIT
#   x_session_start [--no-window-manager]   # exports DISPLAY; returns non-zero if a part fails
#
# x_session_start starts an Xvfb server on a free display and, unless told not to, the openbox
# window manager. Everything started here, and every process the caller adds to x_session_pids,
# is stopped by x_session_stop, the X server last. The logs and scratch files lie in
# $x_session_dir. The window_ functions and search_in_window drive the window of
# the program (titled Veltrane, on Linux or under Wine; the finder's window when x_session_title
# names its title) on that desktop as a user does; they stop the script through fail when the
# window does not do what a user expects.

# shellcheck source=tools/shell/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

x_session_pids=()
x_session_dir=$(mktemp -d)
x_session_title=${x_session_title:-Veltrane}

# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or SECONDS have passed.
until_ok() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

x_session_start() {
  # Xvfb picks a free display and writes its number to descriptor 3.
  : >"$x_session_dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$x_session_dir/display" \
    2>"$x_session_dir/xvfb.log" &
  x_session_pids+=($!)
  if ! until_ok 10 grep -q '[0-9]' "$x_session_dir/display"; then
    echo "Xvfb did not start: $(cat "$x_session_dir/xvfb.log")" >&2
    return 1
  fi
  DISPLAY=":$(tr -dc 0-9 <"$x_session_dir/display")"
  export DISPLAY
  [ "${1:-}" = --no-window-manager ] && return 0

  openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  if ! until_ok 10 wmctrl -m >/dev/null 2>&1; then
    echo "openbox did not start: $(cat "$x_session_dir/openbox.log")" >&2
    return 1
  fi
}

# Safe under errexit: a kill fails for a process that has ended already.
x_session_stop() {
  local i
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_session_pids[i]}" 2>/dev/null || true
  done
  # The X server removes its lock file and socket as it ends: a server started before it has
  # ended could be given the same display number and then lose both to it.
  [ ${#x_session_pids[@]} -eq 0 ] || wait "${x_session_pids[0]}" 2>/dev/null || true
  rm -rf "$x_session_dir"
  return 0
}

# window_stderr NAME: what the program started as NAME wrote to standard error, its last 200
# lines, after a line feed and a heading, or nothing when it wrote nothing there; for a failure's
# message, so that the reason shows in the log.
window_stderr() {
  local file=$x_session_dir/$1.stderr
  [ -s "$file" ] || return 0
  printf '\n%s: its standard error:\n%s' "$1" "$(tail -n 200 "$file")"
}

window_found() {
  timeout 5 xdotool search --onlyvisible --name "^$x_session_title\$" 2>/dev/null | head -n 1 \
    >"$x_session_dir/window"
  [ -s "$x_session_dir/window" ]
}

# window_start NAME DIR SECONDS COMMAND...: starts COMMAND in the folder DIR, its standard output
# and error going to $x_session_dir/NAME.stdout and NAME.stderr, and waits up to SECONDS for its
# window. Sets app (the process) and window (the X window).
window_start() {
  local name=$1 dir=$2 seconds=$3
  shift 3
  (cd "$dir" && exec "$@") >"$x_session_dir/$name.stdout" 2>"$x_session_dir/$name.stderr" &
  app=$!
  x_session_pids+=("$app")
  # Polled rather than waited for with --sync: Wine makes and destroys windows of its own while
  # a program starts, and xdotool gives up on one that vanishes while it looks at it.
  until_ok "$seconds" window_found ||
    fail "$name: no window titled $x_session_title appeared$(window_stderr "$name")"
  window=$(cat "$x_session_dir/window")
  window_activate "$window" || fail "$name: the window did not get the keyboard focus"
}

# window_activate WINDOW: asks the window manager to activate WINDOW and waits up to 10 s until
# it has the keyboard focus, so that the keys pressed next go to it. Neither xdotool's
# windowactivate --sync nor the root window's _NET_ACTIVE_WINDOW tells that: before the window
# manager has activated a first window the root window has no _NET_ACTIVE_WINDOW, and xdotool's
# wait then gives up at once, with status 0; once that window is closed, the property still names
# it, and the X server gives the next program's window the same id.
window_activate() {
  xdotool windowactivate "$1" && until_ok 10 _window_has_focus "$1"
}
_window_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# window_client_area: "X Y WIDTH HEIGHT" of the window's client area, its frame left out.
window_client_area() {
  xwininfo -id "$window" |
    awk -F: '/Absolute upper-left|Width|Height/ { printf "%s%d", sep, $2; sep = " " }'
}

# window_close NAME SECONDS: closes the window through the window manager, as its close button
# does; the program must end within SECONDS with status 0, having written nothing.
window_close() {
  local name=$1 status=0
  wmctrl -i -c "$window"
  until_ok "$2" sh -c '! kill -0 "$1" 2>/dev/null' - "$app" || fail "$name: the program did not end"
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status, want 0$(window_stderr "$name")"
  local stream
  for stream in stdout stderr; do
    [ ! -s "$x_session_dir/$name.$stream" ] ||
      fail "$name: $stream not empty: $(cat "$x_session_dir/$name.$stream")"
  done
}

# window_paste TEXT: pastes TEXT into the input field of the window, which has the focus, through
# the clipboard.
window_paste() {
  printf '%s' "$1" | timeout 60 xclip -quiet -selection clipboard >/dev/null 2>&1 &
  x_session_pids+=($!)
  until_ok 10 sh -c '[ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' - "$1" ||
    fail "the clipboard did not take $1"
  xdotool key --clearmodifiers ctrl+v
}

# window_click_search: clicks the search button's centre, (90, 335) of the 360 x 380 client area,
# scaled as the window is when Qt scales it for a high-DPI display.
window_click_search() {
  local width height
  read -r width height < <(xwininfo -id "$window" | awk -F: '/Width|Height/ { printf "%d ", $2 }')
  xdotool mousemove --window "$window" $((90 * width / 360)) $((335 * height / 380)) click 1
}

# search_in_window PATTERN EXPECTED: pastes PATTERN, clicks the search button and copies the whole
# result box back to the clipboard, which must hold EXPECTED byte for byte.
search_in_window() {
  window_paste "$1"
  window_click_search
  # The result box's centre, in client coordinates.
  xdotool mousemove --window "$window" 210 170 click 1 key --clearmodifiers ctrl+a ctrl+c

  # The copy of the whole box is the result text, its final line feed included: the box holds one
  # empty block after the last line feed, and selecting all takes the separator before it, which
  # Qt's plain-text copy writes as "\n" (and Wine hands on to X as it is).
  printf '%s' "$2" >"$x_session_dir/expected"
  if ! until_ok 10 sh -c 'timeout 2 xclip -o -selection clipboard >"$1" 2>/dev/null &&
      cmp -s "$1" "$2"' - "$x_session_dir/copied" "$x_session_dir/expected"; then
    echo "expected:" && od -c "$x_session_dir/expected"
    echo "copied:" && od -c "$x_session_dir/copied"
    fail "searching for $1: the result box does not hold the result text"
  fi
}
