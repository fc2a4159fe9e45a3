#!/usr/bin/env bash
# Runs the built veltrane-search in locales whose character set is not UTF-8, generated here with
# localedef into a temporary LOCPATH (no root needed): zh_CN.GB18030 for a round trip through
# GB18030, en_US.ISO-8859-1 for a result that the locale cannot represent; then with a locale that
# is not installed, which gets a warning. Exits 77 (skipped) only when the locales cannot be
# generated.
#   companion_locale.sh COMMAND...
# The expected texts are set by name (gb, as_gb), which the linter cannot follow:
# shellcheck disable=SC2154
set -u
source "$(dirname "$0")/companion_checks.sh"
# The locale each run has is the one its check names; the caller's own locale would not even be
# found once LOCPATH names the folder of the locales generated here.
unset LANG LANGUAGE "${!LC_@}"
export LC_ALL=C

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

# gb NAME TEXT: sets the variable NAME to TEXT in GB18030.
gb() {
  local bytes
  bytes=$(printf '%s' "$2" | iconv -f UTF-8 -t GB18030 && printf .)
  printf -v "$1" '%s' "${bytes%.}"
}
# as_gb NAME ARGUMENT...: sets NAME to what the companion writes in the C locale, in GB18030.
as_gb() {
  local bytes
  bytes=$(LC_ALL=C run_companion "${@:2}" | iconv -f UTF-8 -t GB18030 && printf .)
  printf -v "$1" '%s' "${bytes%.}"
}

gb listed $'安乐窝\n调三窝四\n条三窝四\n'
gb pattern 'xx窝x'
LC_ALL=zh_CN.GB18030 check listed 0 "$listed" '' "$pattern"

# The whole largest list, read in GB18030 and written back in it, is the UTF-8 list converted.
as_gb largest 'xx不x'
[ ${#largest} -gt 10000 ] || fail "largest: no list in the C locale to compare with"
gb pattern 'xx不x'
LC_ALL=zh_CN.GB18030 check largest 0 "$largest" '' "$pattern"

# The GB18030 bytes of 一 are valid UTF-8 for another character; read as GB18030 they find idioms.
as_gb yi '一xxx'
[ -n "$yi" ] || fail "valid-utf8-bytes: no list in the C locale to compare with"
gb pattern '一xxx'
LC_ALL=zh_CN.GB18030 check valid-utf8-bytes 0 "$yi" '' "$pattern"

gb not_found $'veltrane-search: 对不起，没有找到任何相关内容!\n'
gb pattern '哀 xx'
LC_ALL=zh_CN.GB18030 check not-found 1 '' "$not_found" "$pattern"
gb wildcards '非法输入!'
LC_ALL=zh_CN.GB18030 check window-text 2 "$wildcards" '' --window-text XXXX

LC_ALL=zh_CN.GB18030 check invalid-gb18030 2 '' \
  $'veltrane-search: the pattern is not valid GB18030\nTry \'veltrane-search --help\'.\n' \
  $'\xffxxx'

unrepresentable="veltrane-search: the answer holds a character that the locale's character set"
unrepresentable+=$' (ISO-8859-1) cannot represent\n'
LC_ALL=en_US.ISO-8859-1 check unrepresentable 2 '' "$unrepresentable" 'xxx?'

# A locale that is not installed (there is none under this LOCPATH) leaves the companion in the C
# locale: it says so on every run, then answers in UTF-8 with the usual status. The GB18030 bytes
# of 一xxx are UTF-8 for another character, so they find nothing.
mkdir "$tmp/none"
unset_locale="veltrane-search: warning: the locale zh_CN.GB18030 (LC_ALL) cannot be set;"
unset_locale+=$' UTF-8 is assumed\n'
LOCPATH=$tmp/none LC_ALL=zh_CN.GB18030 check missing-locale-utf8 0 $'安乐窝\n调三窝四\n条三窝四\n' \
  "$unset_locale" 'xx窝x'
gb pattern '一xxx'
LOCPATH=$tmp/none LC_ALL=zh_CN.GB18030 check missing-locale-gb18030 1 '' \
  "$unset_locale"$'veltrane-search: 对不起，没有找到任何相关内容!\n' "$pattern"

checks_done "companion in GB18030 and ISO-8859-1 locales"
