#!/usr/bin/env bash
# Sets up the machine, builds, checks every scene file and runs the tests: the
# desktop ones, then the browser build in Chromium, so a broken web build does not land.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# CI sets GOOGLY_WERROR=ON: there a warning fails the build; a developer's newer compiler only warns.
werror="-DGOOGLY_WERROR=${GOOGLY_WERROR:-OFF}"
cmake --preset release "$werror" >/dev/null
cmake --build --preset release
build/release/app/googly --validate
scripts/check-format.sh
ctest --preset release
scripts/check-tidy.sh build/release
# The same code builds with clang, tests and all; building is enough.
cmake --preset clang "$werror" >/dev/null
cmake --build --preset clang
# The tests and the fuzz loops again under the address and undefined-behaviour
# sanitizers; any report stops the run (the packaging tests add nothing there).
cmake --preset asan >/dev/null
cmake --build --preset asan
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan-suppressions.txt \
  ctest --preset asan -E '^(InstalledTree|DebianPackage)$'
# Skips what is already built; minutes only on a fresh machine.
scripts/setup-web.sh --browser
scripts/test-web.sh
