#!/usr/bin/env bash
# The lint gate, before any build: every C++ source as .clang-format lays it out, and not one
# finding of warning level or above from shellcheck in any shell script (the files ending in .sh,
# those that start with a shell's #! line, and the bash completions, which Debian wants without
# one; a sourced file names its shell in a directive).
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} C++ files"
clang-format --dry-run -Werror "${sources[@]}" || fail "run clang-format -i on the files above"

# The first line is read whole, with no pipe: under pipefail, grep -q leaving a pipe early could
# make head's broken pipe drop a script from the list now and then.
shebang='^#!.*[/ ](ba|da)?sh( |$)'
mapfile -t scripts < <(git ls-files | while read -r file; do
  first=
  case $file in
    *.sh | packaging/bash-completion/*) echo "$file" ;;
    *)
      IFS= read -r first <"$file" 2>/dev/null || true
      if [[ $first =~ $shebang ]]; then echo "$file"; fi
      ;;
  esac
done)
echo "shellcheck: ${#scripts[@]} shell scripts"
# -x -P SCRIPTDIR: the files a script sources are read too, found beside the script.
shellcheck -x -P SCRIPTDIR -S warning "${scripts[@]}" || fail "shellcheck finds the warnings above"
echo "lint: clean"
