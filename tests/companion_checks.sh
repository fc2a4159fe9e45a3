# shellcheck shell=bash
# The checks that the companion's command-line suites share, sourced by each suite with the
# command that runs the companion as its arguments:
#
#   source "$(dirname "$0")/companion_checks.sh"   # in a suite run as: SUITE COMMAND...
#   check NAME STATUS STDOUT STDERR ARGUMENT...
#   run ARGUMENT...                                # streams into $tmp/out and $tmp/err
#   checks_done "what the suite checked"
#
# companion holds the command (the program, or a runner such as wine and the program); tmp is a
# folder of the suite's own, removed at its end. A failed check is reported with fail (common.sh)
# and counted, and the suite goes on; checks_done ends it with status 1 if any check failed.

source "$(dirname "${BASH_SOURCE[0]}")/../tools/shell/common.sh"
companion=("$@")
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# hex: standard input as hexadecimal digits.
hex() { od -An -tx1 | tr -d ' \n'; }

# run_companion ARGUMENT...: one run of the companion, bounded in time.
run_companion() { timeout 60 "${companion[@]}" "$@"; }

# expect_stream NAME STREAM FILE EXPECTED: the file holds exactly the expected bytes.
expect_stream() {
  printf '%s' "$4" | cmp -s - "$3" ||
    fail "$1: $2 $(hex <"$3" | cut -c1-400) (want $(printf '%s' "$4" | hex | cut -c1-400))"
}

# run ARGUMENT...: one run, standard output into $tmp/out and standard error into $tmp/err;
# returns the companion's status.
run() { run_companion "$@" >"$tmp/out" 2>"$tmp/err"; }

# check NAME STATUS STDOUT STDERR ARGUMENT...: one run, both streams and the exit status.
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4 status=0
  shift 4
  run "$@" || status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status (want $want_status)"
  expect_stream "$name" stdout "$tmp/out" "$want_out"
  expect_stream "$name" stderr "$tmp/err" "$want_err"
}

# checks_done WHAT: ends the suite, with status 1 if a check failed.
checks_done() {
  [ "$failures" = 0 ] || exit 1
  echo "$1: all checks passed"
  exit 0
}
