# shellcheck shell=bash
# The window of the Windows build under Wine, run end to end as a Windows user meets it. Sourced
# after tools/shell/x_session.sh, once the virtual X desktop runs, with WINEPREFIX set to a
# prepared prefix:
#
#   wine_window_new_session             ends a Wine session running in the prefix
#   wine_window_from_zip ZIP PROGRAM    the programs of the zip ZIP, unzipped, on a desktop of
#                                       their own; sets folder, which holds PROGRAM
#   wine_window_end_to_end PROGRAM DIR  the end-to-end run of veltrane.exe PROGRAM started in DIR
#
# The end-to-end run starts PROGRAM in DIR, which holds tes.ico; finds the window by its title and
# checks its client area; pastes a pattern, clicks the search button, copies the result box out
# and compares its bytes with the result text; closes the window and checks exit status 0, no
# output and no file written. Then it starts PROGRAM from a folder without tes.ico, from one whose
# tes.ico is not an image and from folders with the hostile icon files of tests/icon_files.py (a
# PNG declaring 30000 x 30000 pixels, 65,535 images, 2.8 GB of compressed text): the window comes
# up alike, with the icon that Windows gives a window without one (not the icon of tes.ico). Every
# wait is bounded.
# x_session_dir and window come from x_session.sh:
# shellcheck disable=SC2154

wine_window_dir=$x_session_dir/wine-window
mkdir -p "$wine_window_dir"

# Wine's desktop process, which also carries the clipboard between Windows and X, stays on the
# display it started on: a Wine session still running in the prefix would take the copied result
# to another display. So the programs run here start a session of their own.
wine_window_new_session() {
  wineserver -k 2>/dev/null
  timeout 30 wineserver -w || fail "the Wine session running in $WINEPREFIX did not end"
}

# The scripts that run a program of the zip as a Windows user meets it start here: the virtual X
# desktop (started here, before which this file may be sourced), a Wine session of their own,
# both ended at exit, and only the zip's own DLLs, unzipped into a temporary folder.
wine_window_from_zip() {
  local zip=$1
  trap 'wineserver -k 2>/dev/null; x_session_stop' EXIT
  x_session_start || fail "no virtual X desktop"
  wine_window_new_session
  unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  mkdir "$x_session_dir/unzipped"
  unzip -q "$zip" -d "$x_session_dir/unzipped" || fail "cannot unzip $zip"
  folder=$(find "$x_session_dir/unzipped" -mindepth 1 -maxdepth 1 -type d)
  [ -f "$folder/$2" ] || fail "no $2 in $zip"
}

# What the watched folders and Wine's drive C hold, to see after a run that nothing changed.
_wine_window_snapshot() {
  find "${_wine_window_watched[@]}" -exec ls -ld --time-style=+%s.%N {} + |
    awk '{ $1 = $1; print }' | sort
  find "$WINEPREFIX/drive_c" -newer "$wine_window_dir/stamp" -type f 2>/dev/null | sort
}

# _wine_window_start NAME PROGRAM DIR: starts PROGRAM in DIR; its client area lies where the
# program put it. Wine's X window of a framed top-level is its client area; openbox draws the
# frame around it.
_wine_window_start() {
  touch "$wine_window_dir/stamp"
  _wine_window_snapshot >"$wine_window_dir/before"
  window_start "$1" "$3" 60 wine "$2"
  local client
  client=$(window_client_area)
  [ "$client" = "400 300 360 380" ] ||
    fail "$1: client area at x y width height $client, want 400 300 360 380"
}

# _wine_window_stop NAME: closes the window; exit status 0, no output, nothing written.
_wine_window_stop() {
  window_close "$1" 20
  _wine_window_snapshot >"$wine_window_dir/after"
  diff "$wine_window_dir/before" "$wine_window_dir/after" || fail "$1: files were written or changed"
}

_wine_window_icon() { xprop -id "$window" _NET_WM_ICON | md5sum; }

wine_window_end_to_end() {
  local program=$1 dir=$2 with_icon without_icon icon name
  local folders=$wine_window_dir/folders
  [ -f "$dir/tes.ico" ] || fail "no tes.ico in $dir"
  mkdir -p "$folders/no-icon" "$folders/bad-icon"
  printf 'not an icon\n' >"$folders/bad-icon/tes.ico"
  python3 "$(dirname "${BASH_SOURCE[0]}")/../icon_files.py" "$folders" ||
    fail "cannot make the icon files"
  _wine_window_watched=("$(dirname "$program")" "$dir" "$folders")

  _wine_window_start installed "$program" "$dir"
  with_icon=$(_wine_window_icon)
  local pattern='xx窝x'
  search_in_window "$pattern" $'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n'
  _wine_window_stop installed
  echo "started in $dir: $pattern searched, copied and compared; closed with 0"

  _wine_window_start no-icon "$program" "$folders/no-icon"
  without_icon=$(_wine_window_icon)
  _wine_window_stop no-icon
  [ "$without_icon" != "$with_icon" ] ||
    fail "without tes.ico in the working directory, the window still shows its icon"
  echo "started in a folder without tes.ico: the window came up without its icon; closed with 0"

  for name in bad-icon png-30000 65535-entries compressed-text; do
    _wine_window_start "$name" "$program" "$folders/$name"
    icon=$(_wine_window_icon)
    _wine_window_stop "$name"
    [ "$icon" = "$without_icon" ] || fail "the tes.ico of $name gave the window an icon"
    echo "started in a folder whose tes.ico is $name: no icon; closed with 0"
  done
}
