#!/usr/bin/env bash
# Sets up the machine, builds, checks every scene file and runs the tests: the
# desktop ones, then the browser build in Chromium, so a broken web build does not land.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/app/googly --validate
ctest --preset release
# Skips what is already built; minutes only on a fresh machine.
scripts/setup-web.sh --browser
scripts/test-web.sh
