#!/usr/bin/env bash
# Runs the built veltrane-search as a shell user would: the bytes on standard output and standard
# error and the exit status of each outcome, and the status when a stream cannot be written.
#   companion_cli.sh COMMAND...   e.g. build/cli/veltrane-search, or wine DIR/veltrane-search.exe
# The same table of cases serves the Windows build under Wine, but for one that only a Unix
# program can meet: bytes that are not UTF-8 in an argument, which Wine turns into U+FFFD before
# the program sees them. It is skipped under Wine, and says so.
set -u
source "$(dirname "$0")/companion_checks.sh"
export LC_ALL=C
under_wine=no
case ${companion[0]##*/} in
  # Wine reads the arguments in the character set of the Unix locale before it hands them to the
  # program as UTF-16; the C locale's is ASCII.
  wine | wine64) under_wine=yes && export LC_ALL=C.UTF-8 ;;
esac

# unix_only CASE: whether to run CASE here; under Wine, says that it is skipped.
unix_only() {
  [ "$under_wine" = no ] && return 0
  echo "skipped under Wine: $1"
  return 1
}

try_help=$'\nTry \'veltrane-search --help\'.\n'
listed=$'安乐窝\n调三窝四\n条三窝四\n'
not_found=$'veltrane-search: 对不起，没有找到任何相关内容!\n'
check listed 0 "$listed" '' 'xx窝x'
check not-found 1 '' "$not_found" '哀xx '
check outside-basic-plane 1 '' "$not_found" '𠀀xxx'
check empty 2 '' $'veltrane-search: 输入不能为空!\n' ''
check wrong-length 2 '' $'veltrane-search: 非法输入!输入长度必须为4!\n' '哀xx'
check wildcards 2 '' $'veltrane-search: 非法输入!\n' 'XXXX'
check window-text-listed 0 $'为您找到以下成语:\n'"$listed" '' --window-text 'xx窝x'
check window-text-not-found 1 '对不起，没有找到任何相关内容!' '' --window-text '哀xx '
check window-text-empty 2 '输入不能为空!' '' '' --window-text
check window-text-wrong-length 2 '非法输入!输入长度必须为4!' '' --window-text '哀xx'
check window-text-wildcards 2 '非法输入!' '' --window-text 'XXXX'
unix_only invalid-utf8 &&
  check invalid-utf8 2 '' "veltrane-search: the pattern is not valid UTF-8$try_help" $'\xff\xfexxx'
check no-pattern 2 '' "veltrane-search: a pattern is needed$try_help"
check escape-sequence 2 '' \
  "veltrane-search: unknown option '-'\$'\\033''[2J' (write -- before a pattern that begins with -)$try_help" \
  $'-\e[2J'
check version 0 "$(run_companion --version)"$'\n' '' -V

LC_ALL=C.UTF-8 check listed-utf8-locale 0 "$listed" '' 'xx窝x'

# The largest answer, whole, with a line feed alone after each idiom (no CR on Windows either).
run_companion 'xx不x' >"$tmp/largest"
lines=$(wc -l <"$tmp/largest")
[ "$lines" = 1252 ] || fail "largest: $lines lines (want 1252)"
! grep -q $'\r' "$tmp/largest" || fail "largest: a line ends with CR"

# write_fails NAME STREAM REDIRECTION ARGS...: the stream cannot be written; status 2, and when
# standard output failed, standard error says so.
write_fails() {
  local name=$1 stream=$2 redirection=$3 status=0
  shift 3
  case $stream/$redirection in
    out/closed) run_companion "$@" >&- 2>"$tmp/err" || status=$? ;;
    out/full) run_companion "$@" >/dev/full 2>"$tmp/err" || status=$? ;;
    err/closed) run_companion "$@" >/dev/null 2>&- || status=$? ;;
    err/full) run_companion "$@" >/dev/null 2>/dev/full || status=$? ;;
  esac
  [ "$status" = 2 ] || fail "$name, std$stream $redirection: status $status (want 2)"
  [ "$stream" = err ] ||
    expect_stream "$name, stdout $redirection" stderr "$tmp/err" \
      $'veltrane-search: cannot write to standard output\n'
}

redirections=(closed)
if [ -w /dev/full ]; then
  redirections+=(full)
else
  echo "note: no /dev/full here, so only closed streams are tried"
fi
for redirection in "${redirections[@]}"; do
  write_fails help out "$redirection" --help
  write_fails version out "$redirection" --version
  write_fails listed out "$redirection" 'xx不x'
  write_fails window-text out "$redirection" --window-text '哀xx '
  write_fails not-found err "$redirection" '哀xx '
  write_fails usage err "$redirection" -q
done

checks_done "companion command line"
