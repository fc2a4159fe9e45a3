#!/usr/bin/env bash
# Runs the built veltrane-search as a shell user would and checks bytes and exit statuses.
set -u
program=$1
failures=0

check() {  # check NAME EXPECTED_STATUS EXPECTED_STDOUT_HEX ARGS...
  local name=$1 status=$2 expected=$3
  shift 3
  local actual code
  actual=$("$program" "$@" 2>/dev/null | od -An -tx1 | tr -d ' \n')
  "$program" "$@" >/dev/null 2>&1
  code=$?
  if [ "$code" != "$status" ] || [ "$actual" != "$expected" ]; then
    echo "FAIL $name: status $code (want $status), stdout $actual (want $expected)"
    failures=$((failures + 1))
  fi
}

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

check listed 0 "$(hex $'为您找到以下成语:\n安乐窝\n调三窝四\n条三窝四\n')" 'xx窝x'
check not-found 1 "$(hex '对不起，没有找到任何相关内容!')" '哀xx '
check wildcards 2 "$(hex '非法输入!')" 'XXXX'
check invalid-utf8 2 "" "$(printf '\xff\xfexxx')"
check no-pattern 2 ""

message=$("$program" "$(printf '\xe5xxx')" 2>&1 >/dev/null)
case $message in
  *"not valid UTF-8"*) ;;
  *) echo "FAIL invalid-utf8 message: '$message'"; failures=$((failures + 1)) ;;
esac

if [ -w /dev/full ]; then
  "$program" 'xx不x' >/dev/full 2>/dev/null
  code=$?
  [ "$code" = 2 ] || { echo "FAIL full disk: status $code (want 2)"; failures=$((failures + 1)); }
fi

[ "$failures" = 0 ] && echo "companion command line: all checks passed"
exit $((failures > 0))
