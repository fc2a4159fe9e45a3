# A virtual X desktop for the scripts that run the real program: an Xvfb server on a free display
# and, when asked, the openbox window manager. Sourced, not run:
#
#   source tests/desktop/x_session.sh
#   trap x_session_stop EXIT
#   x_session_start [--no-window-manager]   # exports DISPLAY; returns non-zero if a part fails
#
# Everything started here, and every process the caller adds to x_session_pids, is stopped by
# x_session_stop, the X server last. The logs lie in $x_session_dir. search_in_window drives the
# program's window on that desktop as a user does.

x_session_pids=()
x_session_dir=$(mktemp -d)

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
  export DISPLAY=":$(tr -dc 0-9 <"$x_session_dir/display")"
  [ "${1:-}" = --no-window-manager ] && return 0

  openbox --sm-disable >"$x_session_dir/openbox.log" 2>&1 &
  x_session_pids+=($!)
  if ! until_ok 10 wmctrl -m >/dev/null 2>&1; then
    echo "openbox did not start: $(cat "$x_session_dir/openbox.log")" >&2
    return 1
  fi
}

x_session_stop() {
  local i
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_session_pids[i]}" 2>/dev/null || true
  done
  rm -rf "$x_session_dir"
  return 0
}

# search_in_window WINDOW PATTERN EXPECTED: pastes PATTERN into the input field of the program's
# window (which must have the focus) through the clipboard, clicks the search button, copies the
# whole result box back to the clipboard and compares it with EXPECTED byte for byte. Prints both
# and returns non-zero when they differ.
search_in_window() {
  local window=$1 pattern=$2
  printf '%s' "$pattern" | timeout 60 xclip -quiet -selection clipboard >/dev/null 2>&1 &
  x_session_pids+=($!)
  if ! until_ok 10 sh -c '[ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' - \
    "$pattern"; then
    echo "the clipboard did not take the pattern" >&2
    return 1
  fi
  xdotool key --clearmodifiers ctrl+v

  # The search button's centre, then the result box, both in client coordinates.
  xdotool mousemove --window "$window" 90 335 click 1
  xdotool mousemove --window "$window" 210 170 click 1 key --clearmodifiers ctrl+a ctrl+c

  # The copy of the whole box is the result text, its final line feed included: the box holds one
  # empty block after the last line feed, and selecting all takes the separator before it, which
  # Qt's plain-text copy writes as "\n" (and Wine hands on to X as it is).
  printf '%s' "$3" >"$x_session_dir/expected"
  if ! until_ok 10 sh -c 'timeout 2 xclip -o -selection clipboard >"$1" 2>/dev/null &&
                           cmp -s "$1" "$2"' - "$x_session_dir/copied" "$x_session_dir/expected"; then
    echo "expected:" && od -c "$x_session_dir/expected"
    echo "copied:" && od -c "$x_session_dir/copied"
    echo "the result box does not hold the result text" >&2
    return 1
  fi
}
