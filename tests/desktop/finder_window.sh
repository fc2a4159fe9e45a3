# shellcheck shell=bash
# The finder's window, run end to end as a user meets it, on Linux or under Wine. Sourced after
# tools/shell/x_session.sh, once the virtual X desktop runs:
#
#   finder_window_cases DIR COMMAND...   every case below, each a fresh start of COMMAND in DIR
#
# Each case starts the program, finds its window by its title, moves with Tab to a field, pastes a
# text into it through the clipboard, presses Enter to move to the list, selects the whole list
# and copies it out with Ctrl+A and Ctrl+C; the copy must hold the idioms named, each on a line of
# its own, and for the pattern exactly them. Then the window is closed: exit status 0, nothing
# written to standard output or standard error. Every wait is bounded.
# x_session_dir comes from x_session.sh, whose window functions read x_session_title:
# shellcheck disable=SC2154,SC2034

x_session_title='Veltrane 查找'

# _finder_copy_holds LINE...: the list copied to the clipboard holds every LINE.
_finder_copy_holds() {
  # Qt on Windows writes a line feed as CR LF to the clipboard.
  timeout 2 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' >"$x_session_dir/copied" ||
    return 1
  local line
  for line in "$@"; do grep -Fqx -- "$line" "$x_session_dir/copied" || return 1; done
}

# _finder_case NAME TABS TEXT EXACT LINE...: the case NAME; EXACT "exact" when the copy must hold
# the lines and nothing else.
_finder_case() {
  local name=$1 tabs=$2 text=$3 exact=$4 i
  shift 4
  window_start "finder-$name" "$_finder_dir" 60 "${_finder_command[@]}"
  for ((i = 0; i < tabs; i++)); do xdotool key --clearmodifiers Tab; done
  window_paste "$text"
  xdotool key --clearmodifiers Return ctrl+a ctrl+c
  if ! until_ok 10 _finder_copy_holds "$@"; then
    echo "copied:" && cat "$x_session_dir/copied"
    fail "finder, $name: the list copied after pasting $text lacks one of: $*"
  fi
  if [ "$exact" = exact ]; then
    printf '%s\n' "$@" | cmp -s - "$x_session_dir/copied" ||
      fail "finder, $name: the list copied holds more than $*: $(cat "$x_session_dir/copied")"
  fi
  window_close "finder-$name" 20
  echo "PASS: finder, $name: $text pasted, the list copied holds $*; closed with status 0"
}

finder_window_cases() {
  _finder_dir=$1
  _finder_command=("${@:2}")
  # The fields in their Tab order: the pattern, the pinyin, the shape, the characters anywhere,
  # the initials, the tones.
  _finder_case pattern 0 'xx窝x' exact 安乐窝 调三窝四 条三窝四
  _finder_case pinyin 1 'zhao bu bao mu' some 朝不保暮
  _finder_case contains 3 '龙虎' some 龙争虎斗
  _finder_case initials 4 'yffs' some 一帆风顺
  _finder_case tones 5 '4x1x' some 一帆风顺
}
