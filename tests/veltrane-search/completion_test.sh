#!/usr/bin/env bash
# The bash completion of veltrane-search, loaded into a plain bash as the completion loader loads
# it, against the program's --help: it offers exactly the options that the help lists, in their
# order, and after -s exactly the shapes that the help of -s names; after every other option that
# takes a value, nothing. Then cases, each the words of a command line, the last one being
# completed, and the words that the completion offers for it.
#   completion_test.sh COMPLETION_SCRIPT PROGRAM
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
program=$2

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

# The help's options: the lines under "Options:" up to the blank line, each option's line its
# names, the name of its value if it takes one, and its description; the description of -s goes
# on in the lines indented further.
help=$(LC_ALL=C "$program" --help)
names=()
long_names=()
value_options=()
shape_text=
in_options=false
in_shape=false
while IFS= read -r line; do
  if [[ $line == Options: ]]; then
    in_options=true
    continue
  fi
  $in_options || continue
  [[ -z $line ]] && break
  if [[ $line =~ ^\ \ (-[^ ]*)(,\ (-[^ ]*))?(\ ([A-Z]+))?\ \ +(.*)$ ]]; then
    option=("${BASH_REMATCH[1]}")
    [[ -n ${BASH_REMATCH[3]} ]] && option+=("${BASH_REMATCH[3]}")
    names+=("${option[@]}")
    for name in "${option[@]}"; do
      [[ $name == --* ]] && long_names+=("$name")
    done
    in_shape=false
    if [[ ${option[*]} == "-s --shape" ]]; then
      in_shape=true
    elif [[ -n ${BASH_REMATCH[5]} ]]; then
      value_options+=("${option[@]}")
    fi
    line=${BASH_REMATCH[6]}
  fi
  $in_shape && shape_text+=" $line"
done <<<"$help"
shapes=$(grep -oE '\b[A-D]{4}\b' <<<"$shape_text" | tr '\n' ' ')
shapes=${shapes% }
((${#names[@]} > 0)) && [[ -n $shapes ]] || {
  echo "FAIL: no options or no shapes in $program --help" >&2
  exit 1
}

expect "${names[*]}" -
expect "${long_names[*]}" --
expect "$shapes" -s ''
expect "$shapes" --shape ''
for option in "${value_options[@]}"; do
  expect '' "$option" ''
done

expect '--shape' --sh
expect '--initials' -r --in
expect '-s' -s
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
