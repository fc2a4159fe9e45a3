#!/usr/bin/env bash
# The bash completion of veltrane-search, loaded into a plain bash as the completion loader loads
# it: each case is the words of a command line, the last one being completed, and the words that
# the completion offers for it.
#   completion_test.sh COMPLETION_SCRIPT
set -euo pipefail
# shellcheck source=/dev/null
source "$1"

[[ $(complete -p veltrane-search) == "complete -F _veltrane_search veltrane-search" ]] || {
  echo "FAIL: the script binds no completion to veltrane-search" >&2
  exit 1
}

failures=0
# expect WANTED WORD...: completes the last WORD of the command line "veltrane-search WORD...".
expect() {
  local wanted=$1
  shift
  COMP_WORDS=(veltrane-search "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _veltrane_search
  local offered="${COMPREPLY[*]}"
  if [[ $offered == "$wanted" ]]; then
    echo "ok: veltrane-search $* -> $offered"
  else
    echo "FAIL: veltrane-search $*: offered '$offered', wanted '$wanted'" >&2
    failures=$((failures + 1))
  fi
}

expect '-p --pinyin -r --readings -s --shape -c --contains -i --initials --window-text -h --help -V --version --' -
expect '--pinyin --readings --shape --contains --initials --window-text --help --version --' --
expect '--shape' --sh
expect '--initials' -r --in
expect '-s' -s
expect 'AABB ABAB ABAC ABCC AABC ABCA ABCB ABBC ABCD AAAA' -s ''
expect 'ABAB ABAC ABCC ABCA ABCB ABBC ABCD' --shape AB
expect '--shape=ABCC --shape=ABCA --shape=ABCB --shape=ABCD' --shape=ABC
expect '' -c ''
expect '' -i y
expect '' xx
expect '' -- -
expect '--readings' -p --re

if ((failures > 0)); then
  echo "$failures completions differ" >&2
  exit 1
fi
echo "every completion as wanted"
