#!/usr/bin/env bash
# Runs the built veltrane-search as a shell user would: the bytes on standard output and standard
# error and the exit status of each outcome, and the status when a stream cannot be written.
set -u
export LC_ALL=C
source "$(dirname "$0")/companion_checks.sh"

try_help=$'\nTry \'veltrane-search --help\'.\n'
listed=$'安乐窝\n调三窝四\n条三窝四\n'
check listed 0 "$listed" '' 'xx窝x'
check not-found 1 '' $'veltrane-search: 对不起，没有找到任何相关内容!\n' '哀xx '
check empty 2 '' $'veltrane-search: 输入不能为空!\n' ''
check wrong-length 2 '' $'veltrane-search: 非法输入!输入长度必须为4!\n' '哀xx'
check wildcards 2 '' $'veltrane-search: 非法输入!\n' 'XXXX'
check window-text-listed 0 $'为您找到以下成语:\n'"$listed" '' --window-text 'xx窝x'
check window-text-not-found 1 '对不起，没有找到任何相关内容!' '' --window-text '哀xx '
check window-text-empty 2 '输入不能为空!' '' '' --window-text
check window-text-wrong-length 2 '非法输入!输入长度必须为4!' '' --window-text '哀xx'
check window-text-wildcards 2 '非法输入!' '' --window-text 'XXXX'
check invalid-utf8 2 '' "veltrane-search: the pattern is not valid UTF-8$try_help" $'\xff\xfexxx'
check no-pattern 2 '' "veltrane-search: a pattern is needed$try_help"
check escape-sequence 2 '' \
  "veltrane-search: unknown option '-'\$'\\033''[2J' (write -- before a pattern that begins with -)$try_help" \
  $'-\e[2J'
check version 0 "$("${program[@]}" --version)"$'\n' '' -V

LC_ALL=C.UTF-8 check listed-utf8-locale 0 "$listed" '' 'xx窝x'

# write_fails NAME STREAM REDIRECTION ARGS...: the stream cannot be written; status 2, and when
# standard output failed, standard error says so.
write_fails() {
  local name=$1 stream=$2 redirection=$3 status=0
  shift 3
  case $stream/$redirection in
    out/closed) timeout 30 "${program[@]}" "$@" >&- 2>"$tmp/err" || status=$? ;;
    out/full) timeout 30 "${program[@]}" "$@" >/dev/full 2>"$tmp/err" || status=$? ;;
    err/closed) timeout 30 "${program[@]}" "$@" >/dev/null 2>&- || status=$? ;;
    err/full) timeout 30 "${program[@]}" "$@" >/dev/null 2>/dev/full || status=$? ;;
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

finish "companion command line"
