#!/usr/bin/env bash
# Builds the WebAssembly game and plays it in Chromium as a phone would (touch,
# browser storage, device motion, upright and turned, other screen shapes, page
# parameters, a hidden tab). Needs `scripts/setup-web.sh --browser` once;
# scripts/test.sh runs it after the desktop tests.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web-deps/stamps/box2d ] || [ ! -d build/web-test/node_modules/playwright-core ] || ! command -v chromium >/dev/null; then
  echo "test-web: run scripts/setup-web.sh --browser first" >&2
  exit 2
fi
cmake --preset web >/dev/null
cmake --build --preset web
ls -l build/web/site
playwright=build/web-test/node_modules/playwright-core
node tests/web/smoke.mjs build/web/site "$playwright" build/web/smoke.png
node tests/web/phone.mjs build/web/site "$playwright" build/web/pictures
node tests/web/still.mjs build/web/site "$playwright"
node tests/web/replies.mjs build/web/site "$playwright"
cmake --preset release >/dev/null && cmake --build --preset release --target googly-timeserver
node tests/web/offline.mjs build/web/site "$playwright" build/release/tools/googly-timeserver
