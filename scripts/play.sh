#!/usr/bin/env bash
# Sets up the machine, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
# The daily reward reads its clock from the local time service; if one is
# already listening, this copy simply exits.
build/release/tools/googly-timeserver >/dev/null 2>&1 &
timeserver=$!
trap 'kill "$timeserver" 2>/dev/null || true' EXIT
build/release/app/googly "$@"
