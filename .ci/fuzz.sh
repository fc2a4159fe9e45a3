#!/usr/bin/env bash
# Builds the libFuzzer targets, for the pattern search and for the companion's whole command line,
# with clang in build-fuzz (the preset fuzz) and runs each for a bounded time (FUZZ_SECONDS each,
# default 120) from a copy of its seed corpus. Fails when the build fails or a fuzzer finds an
# input that breaks an invariant, crashes, leaks or times out.
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"

seconds=${FUZZ_SECONDS:-120}
cmake --workflow --preset fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
findings=build-fuzz/findings
rm -rf "$findings"

# Each target with its seed corpus and dictionary.
failed=
for target in search:corpus:search.dict companion:companion_corpus:companion.dict; do
  IFS=: read -r name seeds dict <<<"$target"
  mkdir -p "$corpus/$name" "$findings/$name"
  cp "fuzz/$seeds"/* "$corpus/$name"/
  status=0
  timeout $((seconds + 120)) "build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -dict="fuzz/$dict" -artifact_prefix="$findings/$name/" \
    -print_final_stats=1 "$corpus/$name" || status=$?

  echo "${name}_fuzzer: corpus after the run: $(find "$corpus/$name" -type f | wc -l) inputs"
  found=$(find "$findings/$name" -type f | wc -l)
  echo "${name}_fuzzer: findings: $found"
  find "$findings/$name" -type f -exec sh -c 'echo "  $1"; xxd "$1" | head -4' sh {} \;
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed+=" ${name}_fuzzer (status $status, $found findings in $findings/$name)"
  fi
done
[ -z "$failed" ] || fail "the fuzzers found faults:$failed"
echo "OK: no findings in ${seconds}s for each fuzzer"
