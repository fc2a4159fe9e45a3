#!/usr/bin/env bash
# Builds every test, the Qt window tests included, with AddressSanitizer (and LeakSanitizer) and
# UndefinedBehaviorSanitizer in build-asan, and runs them with ctest. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-asan"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

run() {
  echo "+ $*"
  "$@"
}

run cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_BUILD_UI=ON \
  -DVELTRANE_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS="$flags"
run cmake --build "$build" -j "$(nproc)"

# Qt is built without frame pointers; the slow unwinder finds the frames the suppressions name.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# tests/lsan.supp holds the leaks of Qt and libdbus at exit, not ours. The list of suppressions
# used is not printed: the desktop test wants the program's standard error empty.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
echo "ASAN_OPTIONS=$ASAN_OPTIONS"
echo "UBSAN_OPTIONS=$UBSAN_OPTIONS"
echo "LSAN_OPTIONS=$LSAN_OPTIONS"
cd "$build"
run timeout 1200 ctest --output-on-failure --timeout 300
