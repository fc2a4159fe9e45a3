# Checks shared by the command-line suites of veltrane-search, sourced by each of them. The
# suite's arguments are the command that runs the companion: the program itself
# (build/cli/veltrane-search) or a runner in front of it (wine DIR/veltrane-search.exe).
# Sourcing sets `program` to that command, makes a temporary folder `tmp` that is removed at
# exit, and counts failures; `finish` ends the suite with its status.
program=("$@")
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

hex() { od -An -tx1 | tr -d ' \n'; }

# expect_stream NAME STREAM FILE EXPECTED: the file holds exactly the expected bytes.
expect_stream() {
  printf '%s' "$4" | cmp -s - "$3" ||
    fail "$1: $2 $(hex <"$3") (want $(printf '%s' "$4" | hex))"
}

# run ARGS...: one run of the program, standard output into $tmp/out, standard error into
# $tmp/err; returns the program's status.
run() { timeout 60 "${program[@]}" "$@" >"$tmp/out" 2>"$tmp/err"; }

# check NAME STATUS STDOUT STDERR ARGS...: one run of the program, both streams and the status.
check() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4 status=0
  shift 4
  run "$@" || status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status (want $want_status)"
  expect_stream "$name" stdout "$tmp/out" "$want_out"
  expect_stream "$name" stderr "$tmp/err" "$want_err"
}

# finish SUITE: a line for the suite when every check passed; exits 1 when one failed.
finish() {
  [ "$failures" = 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}
