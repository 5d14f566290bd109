#!/usr/bin/env bash
# Sets up the machine, builds, checks every scene file and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/app/googly --validate
ctest --preset release
