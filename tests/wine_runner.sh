#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, as the cross build's emulator for its tests and
# for the listing of their test cases:
#   wine_runner.sh LOG PROGRAM ARGUMENT...
# Wine now and then fails a program whatever the program: it drops one of its clients, or hangs a
# process before the program has written anything. Such a run is tried again, up to three runs in
# all, and noted in LOG alone, since the tests compare what the program writes to its own streams;
# any other failure is the program's own and is reported at once, as it is.
# Wine's own fault shows in its messages below, or as a run that failed without a byte of output,
# at once or when it was stopped after SECONDS: every test program writes as soon as it starts
# (GoogleTest its "Running main()" line, Qt Test its "Start testing" line, through Wine's debugstr
# channel), and the companion writes a message with every failure, so a failed run that wrote
# nothing never reached the program. A program that fails so every time still fails after the
# third run.
set -u
log=$1
shift
seconds=100
wine_faults='recvmsg: Connection reset by peer|wine client error|wineserver crashed'

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for run in 1 2 3; do
  status=0
  timeout -k 5 "$seconds" wine "$@" >"$out" 2>"$err" || status=$?
  [ "$status" -eq 0 ] && break
  if grep -qaE "$wine_faults" "$out" "$err"; then
    cause=$(grep -ahoE "$wine_faults" "$out" "$err" | head -n 1)
  elif [ ! -s "$out" ] && [ ! -s "$err" ]; then
    cause="no output at all"
    [ "$status" -ne 124 ] || cause="stopped after $seconds s without any output"
  else
    break
  fi
  [ "$run" -eq 3 ] && break
  echo "$(date -u +%FT%TZ) ${1##*/}${2:+ ${*:2}}: run $run failed with status $status," \
    "Wine's fault: $cause; run again" >>"$log"
done
cat "$out"
cat "$err" >&2
exit "$status"
