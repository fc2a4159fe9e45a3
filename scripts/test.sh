#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"
scripts/install-deps.sh test
cmake --workflow --preset tests
