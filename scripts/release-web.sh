#!/usr/bin/env bash
# Builds the web game and packs it for any static host: a folder and a zip
# of the same files, in build/release-web. Needs scripts/setup-web.sh once.
# Usage: scripts/release-web.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/release-web}")
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web-deps/stamps/nlohmann_json ]; then
  echo "release-web: run scripts/setup-web.sh first" >&2
  exit 2
fi
cmake --preset web >/dev/null
cmake --build --preset web

version=$(sed -n 's/^project(googly VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=googly-web-$version
rm -rf "${out:?}/$name" "$out/$name.zip"
mkdir -p "$out"
# Times kept: a server sends a compressed copy only while it is as new as its file.
cp -r --preserve=timestamps build/web/site "$out/$name"
(cd "$out" && zip -qr -X "$name.zip" "$name")
echo "release-web: $out/$name and $out/$name.zip"
