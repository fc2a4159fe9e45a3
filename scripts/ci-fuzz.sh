#!/usr/bin/env bash
# Builds the libFuzzer target for the pattern search with clang in build-fuzz and runs it for a
# bounded time (FUZZ_SECONDS, default 120) from a copy of the seed corpus. Fails when the build
# fails or the fuzzer finds an input that breaks an invariant, crashes, leaks or times out.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-120}
build="build-fuzz"
# The whole build is instrumented, the search included, so that coverage guides the fuzzer.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
flags+=" -fno-omit-frame-pointer"

run() {
  echo "+ $*"
  "$@"
}

run cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DVELTRANE_BUILD_UI=OFF -DVELTRANE_BUILD_TESTS=OFF \
  -DVELTRANE_BUILD_FUZZER=ON
run cmake --build "$build" -j "$(nproc)" --target search_fuzzer

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
findings="$build/findings"
rm -rf "$findings"
mkdir -p "$findings"

status=0
run timeout $((seconds + 120)) "$build/fuzz/search_fuzzer" -max_total_time="$seconds" \
  -rss_limit_mb=2048 -timeout=10 -dict=fuzz/search.dict -artifact_prefix="$findings/" \
  -print_final_stats=1 "$corpus" || status=$?

echo "Corpus after the run: $(find "$corpus" -type f | wc -l) inputs"
found=$(find "$findings" -type f | wc -l)
echo "Findings: $found"
find "$findings" -type f -exec sh -c 'echo "  $1"; xxd "$1" | head -4' sh {} \;
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "FAILED: the fuzzer exited with $status and left $found findings in $findings"
  exit 1
fi
echo "OK: no findings in ${seconds}s"
