#!/usr/bin/env bash
# Installs what is missing (a Chinese font among it), builds both programs and starts the window,
# which keeps the terminal until it is closed. Arguments go to the window program (Qt's options).
set -euo pipefail
source "$(dirname "$0")/../tools/shell/common.sh"
cd "$veltrane_root"
scripts/install-deps.sh run
cmake --workflow --preset release
# The window takes its icon from the working directory.
echo "Starting build/ui/veltrane; this terminal is back once its window is closed."
cd packaging
exec ../build/ui/veltrane "$@"
