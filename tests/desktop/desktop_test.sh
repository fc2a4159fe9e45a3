#!/usr/bin/env bash
# Runs the real veltrane executable on a virtual X desktop with a window manager, as a user does:
# finds its window by title, pastes a pattern into the input field, clicks the search button,
# copies the whole result box to the clipboard and compares its bytes with the result text, then
# asks the window manager to close the window and checks that the program exits with 0 and writes
# nothing to standard output or standard error. Every wait is bounded. Exits with 77 (skipped)
# when Xvfb is not installed.
#   desktop_test.sh PROGRAM
set -u
program=$(realpath "$1")

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (Debian package xvfb); the desktop test needs an X server."
  exit 77
fi
for tool in openbox xdotool xclip wmctrl xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

source "$(dirname "$0")/x_session.sh"
tmp=$x_session_dir
trap x_session_stop EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

x_session_start || fail "no virtual X desktop"

# The program's own environment: a UTF-8 locale, Qt's runtime directory, the desktop platform.
mkdir -m 700 "$tmp/runtime" "$tmp/work"
unset QT_QPA_PLATFORM
(cd "$tmp/work" && LANG=C.UTF-8 LC_ALL= XDG_RUNTIME_DIR="$tmp/runtime" exec "$program") \
  >"$tmp/stdout" 2>"$tmp/stderr" &
app=$!
x_session_pids+=("$app")

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Veltrane$' | head -n 1)
[ -n "$window" ] || fail "no window titled Veltrane appeared"
# The client area, frame excluded, lies where the program put it, even with the frame around it.
client=$(xwininfo -id "$window" | awk -F: '/Absolute upper-left|Width|Height/ {printf "%d ", $2}')
[ "$client" = "400 300 360 380 " ] ||
  fail "client area at x y width height $client, want 400 300 360 380"
timeout 10 xdotool windowactivate --sync "$window" || fail "the window could not be activated"

# The pattern goes in through the clipboard, as a pasted text: the input field has the focus.
pattern='xx窝x'
expected=$'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n'
printf '%s' "$pattern" | timeout 30 xclip -quiet -selection clipboard >/dev/null 2>&1 &
x_session_pids+=($!)
until_ok 10 sh -c '[ "$(timeout 2 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' - \
  "$pattern" || fail "the clipboard did not take the pattern"
xdotool key --clearmodifiers ctrl+v

# The search button's centre, then the result box, both in client coordinates.
xdotool mousemove --window "$window" 90 335 click 1
xdotool mousemove --window "$window" 210 170 click 1 key --clearmodifiers ctrl+a ctrl+c

# The copy of the whole box is the result text byte for byte, its final line feed included: the
# box holds one empty block after the last line feed, and selecting all takes the separator
# before it, which Qt's plain-text copy writes as "\n".
printf '%s' "$expected" >"$tmp/expected"
copied_matches() {
  timeout 2 xclip -o -selection clipboard >"$tmp/copied" 2>/dev/null &&
    cmp -s "$tmp/copied" "$tmp/expected"
}
if ! until_ok 10 copied_matches; then
  echo "expected:" && od -c "$tmp/expected"
  echo "copied:" && od -c "$tmp/copied"
  fail "the result box does not hold the result text"
fi

# Closing through the window manager sends the program a close request.
wmctrl -i -c "$window"
until_ok 10 sh -c '! kill -0 "$1" 2>/dev/null' - "$app" || fail "the program did not end on close"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status, want 0"
[ -s "$tmp/stdout" ] && fail "standard output not empty: $(cat "$tmp/stdout")"
[ -s "$tmp/stderr" ] && fail "standard error not empty: $(cat "$tmp/stderr")"
echo "PASS: $pattern searched, copied and compared; closed with status 0 and no output"
