#!/usr/bin/env bash
# Builds every test, the Qt window tests included, with AddressSanitizer (and LeakSanitizer) and
# UndefinedBehaviorSanitizer in build-asan (the preset asan), and runs them with ctest. Any report
# fails the run. The preset's test environment holds the sanitizers' options: Qt is built without
# frame pointers, so the slow unwinder finds the frames that the suppressions name;
# tests/lsan.supp holds the leaks of Qt and libdbus at exit, not ours, and the list of
# suppressions used is not printed, since the desktop test wants the program's standard error
# empty.
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"
timeout 2400 cmake --workflow --preset asan
