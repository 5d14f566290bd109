#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the game's own sources with the
# release build's compile commands; any finding fails it.
#   scripts/check-tidy.sh [BUILD_DIR] [JOBS] [PATH_REGEX]
# (default build/release, all cores, every .cpp of engine/ game/ app/ tools/ tests/ bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=${2:-$(nproc)}
sources=${3:-'/(engine|game|app|tools|tests|bench)/.*\.cpp$'}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json (cmake --preset release makes it)" >&2
  exit 2
fi
# Only the sources the game's own folders hold; the headers follow through .clang-tidy's HeaderFilterRegex.
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet "$sources" 2>/dev/null > "$build/clang-tidy.log" || status=$?
if [ "${status:-0}" -ne 0 ]; then
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -v '^clang-tidy-14 ' >&2
  echo "check-tidy: findings above (whole log in $build/clang-tidy.log)" >&2
  exit 1
fi
echo "check-tidy: no findings"
