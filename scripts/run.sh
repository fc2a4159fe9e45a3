#!/usr/bin/env bash
# Installs what is missing, builds both programs and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BUILD_TESTS=OFF
cmake --build build -j "$(nproc)" --target veltrane veltrane-search
# The window takes its icon from the working directory.
cd packaging
exec ../build/ui/veltrane "$@"
