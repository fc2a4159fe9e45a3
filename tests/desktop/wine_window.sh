# The window of the Windows build under Wine, run as a Windows user meets it. Sourced after
# x_session.sh, once the virtual X desktop runs, by scripts that define fail MESSAGE (which must
# not return), with WINEPREFIX set to a prepared prefix:
#
#   wine_window_new_session             ends a Wine session running in the prefix
#   wine_window_end_to_end PROGRAM DIR  the end-to-end run of veltrane.exe PROGRAM started in DIR
#
# The end-to-end run starts PROGRAM in DIR, which holds tes.ico; finds the window by its title and
# checks its client area; pastes a pattern, clicks the search button, copies the result box out
# and compares its bytes with the result text; closes the window and checks exit status 0, no
# output and no file written. Then it starts PROGRAM from a folder without tes.ico and from one
# whose tes.ico is not an image: the window comes up alike, with the icon that Windows gives a
# window without one (not the icon of tes.ico). Every wait is bounded.

wine_window_dir=$x_session_dir/wine-window
mkdir -p "$wine_window_dir"

# Wine's desktop process, which also carries the clipboard between Windows and X, stays on the
# display it started on: a Wine session still running in the prefix would take the copied result
# to another display. So the programs run here start a session of their own.
wine_window_new_session() {
  wineserver -k 2>/dev/null
  timeout 30 wineserver -w || fail "the Wine session running in $WINEPREFIX did not end"
}

# What the watched folders and Wine's drive C hold, to see after a run that nothing changed.
_wine_window_snapshot() {
  find "${_wine_window_watched[@]}" -exec ls -ld --time-style=+%s.%N {} + |
    awk '{ $1 = $1; print }' | sort
  find "$WINEPREFIX/drive_c" -newer "$wine_window_dir/stamp" -type f 2>/dev/null | sort
}

_wine_window_find() {
  timeout 5 xdotool search --onlyvisible --name '^Veltrane$' 2>/dev/null | head -n 1 \
    >"$wine_window_dir/window"
  [ -s "$wine_window_dir/window" ]
}

# _wine_window_start PROGRAM DIR: starts PROGRAM in DIR and sets _wine_window_app (the process)
# and _wine_window_id (its X window).
_wine_window_start() {
  touch "$wine_window_dir/stamp"
  _wine_window_snapshot >"$wine_window_dir/before"
  (cd "$2" && exec wine "$1") >"$wine_window_dir/stdout" 2>"$wine_window_dir/stderr" &
  _wine_window_app=$!
  x_session_pids+=("$_wine_window_app")
  # Polled rather than waited for with --sync: Wine makes and destroys windows of its own while
  # a program starts, and xdotool gives up on one that vanishes while it looks at it.
  until_ok 60 _wine_window_find || fail "started in $2: no window titled Veltrane appeared"
  _wine_window_id=$(cat "$wine_window_dir/window")
  # Wine's X window of a framed top-level is its client area; openbox draws the frame around it.
  local client
  client=$(xwininfo -id "$_wine_window_id" |
    awk -F: '/Absolute upper-left|Width|Height/ {printf "%d ", $2}')
  [ "$client" = "400 300 360 380 " ] ||
    fail "client area at x y width height $client, want 400 300 360 380"
}

# _wine_window_stop: closes the window through the window manager; exit status 0, no output,
# nothing written.
_wine_window_stop() {
  local dir=$wine_window_dir status
  wmctrl -i -c "$_wine_window_id"
  until_ok 20 sh -c '! kill -0 "$1" 2>/dev/null' - "$_wine_window_app" ||
    fail "the program did not end on close"
  wait "$_wine_window_app"
  status=$?
  [ "$status" -eq 0 ] || fail "exit status $status, want 0"
  [ -s "$dir/stdout" ] && fail "standard output not empty: $(cat "$dir/stdout")"
  [ -s "$dir/stderr" ] && fail "standard error not empty: $(cat "$dir/stderr")"
  _wine_window_snapshot >"$dir/after"
  diff "$dir/before" "$dir/after" || fail "files were written or changed"
}

_wine_window_icon() { xprop -id "$_wine_window_id" _NET_WM_ICON | md5sum; }

wine_window_end_to_end() {
  local program=$1 dir=$2 with_icon without_icon bad_icon
  local no_icon_dir=$wine_window_dir/no-icon bad_icon_dir=$wine_window_dir/bad-icon
  [ -f "$dir/tes.ico" ] || fail "no tes.ico in $dir"
  mkdir -p "$no_icon_dir" "$bad_icon_dir"
  printf 'not an icon\n' >"$bad_icon_dir/tes.ico"
  _wine_window_watched=("$(dirname "$program")" "$dir" "$no_icon_dir" "$bad_icon_dir")

  _wine_window_start "$program" "$dir"
  with_icon=$(_wine_window_icon)
  timeout 10 xdotool windowactivate --sync "$_wine_window_id" ||
    fail "the window could not be activated"
  local pattern='xx窝x'
  search_in_window "$_wine_window_id" "$pattern" $'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n' ||
    fail "pasting, clicking and copying did not give the result text"
  _wine_window_stop
  echo "started in $dir: $pattern searched, copied and compared; closed with 0"

  _wine_window_start "$program" "$no_icon_dir"
  without_icon=$(_wine_window_icon)
  _wine_window_stop
  [ "$without_icon" != "$with_icon" ] ||
    fail "without tes.ico in the working directory, the window still shows its icon"
  echo "started in a folder without tes.ico: the window came up without its icon; closed with 0"

  _wine_window_start "$program" "$bad_icon_dir"
  bad_icon=$(_wine_window_icon)
  _wine_window_stop
  [ "$bad_icon" = "$without_icon" ] || fail "a tes.ico that is not an image gave the window an icon"
  echo "started in a folder whose tes.ico is not an image: no icon; closed with 0"
}
