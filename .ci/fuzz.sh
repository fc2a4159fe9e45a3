#!/usr/bin/env bash
# Builds the libFuzzer target for the pattern search with clang in build-fuzz (the preset fuzz)
# and runs it for a bounded time (FUZZ_SECONDS, default 120) from a copy of the seed corpus.
# Fails when the build fails or the fuzzer finds an input that breaks an invariant, crashes,
# leaks or times out.
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"

seconds=${FUZZ_SECONDS:-120}
cmake --workflow --preset fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
findings=build-fuzz/findings
rm -rf "$findings"
mkdir -p "$findings"

status=0
timeout $((seconds + 120)) build-fuzz/fuzz/search_fuzzer -max_total_time="$seconds" \
  -rss_limit_mb=2048 -timeout=10 -dict=fuzz/search.dict -artifact_prefix="$findings/" \
  -print_final_stats=1 "$corpus" || status=$?

echo "Corpus after the run: $(find "$corpus" -type f | wc -l) inputs"
found=$(find "$findings" -type f | wc -l)
echo "Findings: $found"
find "$findings" -type f -exec sh -c 'echo "  $1"; xxd "$1" | head -4' sh {} \;
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  fail "the fuzzer exited with $status and left $found findings in $findings"
fi
echo "OK: no findings in ${seconds}s"
