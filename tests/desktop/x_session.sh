# A virtual X desktop for the scripts that run the real program: an Xvfb server on a free display
# and, when asked, the openbox window manager. Sourced, not run:
#
#   source tests/desktop/x_session.sh
#   trap x_session_stop EXIT
#   x_session_start [--no-window-manager]   # exports DISPLAY; returns non-zero if a part fails
#
# Everything started here, and every process the caller adds to x_session_pids, is stopped by
# x_session_stop, the X server last. The logs lie in $x_session_dir.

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
