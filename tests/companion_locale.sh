#!/usr/bin/env bash
# Runs the built veltrane-search in locales whose character set is not UTF-8, generated here with
# localedef into a temporary LOCPATH (no root needed): zh_CN.GB18030 for a round trip through
# GB18030, en_US.ISO-8859-1 for a result that the locale cannot represent; then with a locale that
# is not installed, which gets a warning. Exits 77 (skipped) only when the locales cannot be
# generated.
set -u
program=$1
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# generate LOCALE CHARMAP: builds LOCALE.CHARMAP into $tmp; localedef may warn and exit 1 and still
# have built it, so the test is whether the C library then accepts the locale.
generate() {
  timeout 300 localedef -i "$1" -f "$2" "$tmp/$1.$2" >"$tmp/localedef.log" 2>&1
  if [ "$(LOCPATH=$tmp LC_ALL=$1.$2 locale charmap 2>/dev/null)" != "$2" ]; then
    echo "SKIP: cannot generate the locale $1.$2 with localedef (Debian package locales):"
    cat "$tmp/localedef.log"
    exit 77
  fi
}
generate zh_CN GB18030
generate en_US ISO-8859-1
export LOCPATH=$tmp

gb() { printf '%s' "$1" | iconv -f UTF-8 -t GB18030; }
hex() { od -An -tx1 | tr -d ' \n'; }

# check NAME LOCALE STATUS STDOUT_FILE STDERR_FILE ARGS...: one run, both streams and the status.
check() {
  local name=$1 locale=$2 want_status=$3 want_out=$4 want_err=$5 status=0
  shift 5
  LC_ALL=$locale timeout 30 "$program" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status (want $want_status)"
  cmp -s "$want_out" "$tmp/out" || fail "$name: stdout $(hex <"$tmp/out") (want $(hex <"$want_out"))"
  cmp -s "$want_err" "$tmp/err" || fail "$name: stderr $(hex <"$tmp/err") (want $(hex <"$want_err"))"
}

: >"$tmp/empty"
gb $'安乐窝\n调三窝四\n条三窝四\n' >"$tmp/listed"
check listed zh_CN.GB18030 0 "$tmp/listed" "$tmp/empty" "$(gb 'xx窝x')"

# The whole largest list, read in GB18030 and written back in it, is the UTF-8 list converted.
LC_ALL=C "$program" 'xx不x' | iconv -f UTF-8 -t GB18030 >"$tmp/largest"
[ -s "$tmp/largest" ] || fail "largest: no list in the C locale to compare with"
check largest zh_CN.GB18030 0 "$tmp/largest" "$tmp/empty" "$(gb 'xx不x')"

# The GB18030 bytes of 一 are valid UTF-8 for another character; read as GB18030 they find idioms.
LC_ALL=C "$program" '一xxx' | iconv -f UTF-8 -t GB18030 >"$tmp/yi"
[ -s "$tmp/yi" ] || fail "valid-utf8-bytes: no list in the C locale to compare with"
check valid-utf8-bytes zh_CN.GB18030 0 "$tmp/yi" "$tmp/empty" "$(gb '一xxx')"

gb $'veltrane-search: 对不起，没有找到任何相关内容!\n' >"$tmp/not-found"
check not-found zh_CN.GB18030 1 "$tmp/empty" "$tmp/not-found" "$(gb '哀 xx')"
gb '非法输入!' >"$tmp/wildcards"
check window-text zh_CN.GB18030 2 "$tmp/wildcards" "$tmp/empty" --window-text XXXX

printf '%s\n' "veltrane-search: the pattern is not valid GB18030" \
  "Try 'veltrane-search --help'." >"$tmp/invalid"
check invalid-gb18030 zh_CN.GB18030 2 "$tmp/empty" "$tmp/invalid" $'\xffxxx'

printf '%s\n' \
  "veltrane-search: the answer holds a character that the locale's character set (ISO-8859-1) cannot represent" \
  >"$tmp/unrepresentable"
check unrepresentable en_US.ISO-8859-1 2 "$tmp/empty" "$tmp/unrepresentable" 'xxx?'

# A locale that is not installed (there is none under this LOCPATH) leaves the companion in the C
# locale: it says so on every run, then answers in UTF-8 with the usual status. The GB18030 bytes
# of 一xxx are UTF-8 for another character, so they find nothing.
mkdir "$tmp/none"
printf '%s\n' "veltrane-search: warning: the locale zh_CN.GB18030 (LC_ALL) cannot be set;\
 UTF-8 is assumed" >"$tmp/missing"
printf '%s\n' 安乐窝 调三窝四 条三窝四 >"$tmp/listed-utf8"
LOCPATH=$tmp/none check missing-locale-utf8 zh_CN.GB18030 0 "$tmp/listed-utf8" "$tmp/missing" \
  'xx窝x'
printf '%s\n' "veltrane-search: 对不起，没有找到任何相关内容!" | cat "$tmp/missing" - >"$tmp/missing-yi"
LOCPATH=$tmp/none check missing-locale-gb18030 zh_CN.GB18030 1 "$tmp/empty" "$tmp/missing-yi" \
  "$(gb '一xxx')"

[ "$failures" = 0 ] && echo "companion in GB18030 and ISO-8859-1 locales: all checks passed"
exit $((failures > 0))
