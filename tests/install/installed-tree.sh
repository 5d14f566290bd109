#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays level 1 from
# somewhere else: the installed tree must find its own assets.
# Usage: tests/install/installed-tree.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

id=io.github.googly.Googly
for f in bin/googly bin/googly-timeserver share/googly/assets/scenes/scenes.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg; do
  [ -f "$prefix/$f" ] || { echo "installed-tree: $f is missing" >&2; exit 1; }
done
for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || { echo "installed-tree: no ${size}px icon" >&2; exit 1; }
done

# From another folder, with a data folder of its own.
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
"$prefix/bin/googly" --version | grep -Eq '^googly [0-9]+\.[0-9]+' || { echo "installed-tree: bad --version" >&2; exit 1; }
state=$("$prefix/bin/googly" --play-solution 1 --headless --print-state --data-dir "$work/data")
echo "$state"
grep -q '"won":true' <<<"$state" || { echo "installed-tree: level 1 was not won" >&2; exit 1; }
