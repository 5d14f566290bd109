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
for f in games/googly bin/googly-timeserver share/googly/assets/scenes/scenes.json \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man6/googly.6.gz share/man/man1/googly-timeserver.1.gz \
  share/doc/googly/copyright share/doc/googly/changelog.gz lib/systemd/system/googly-timeserver.service; do
  [ -f "$prefix/$f" ] || { echo "installed-tree: $f is missing" >&2; exit 1; }
done
for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || { echo "installed-tree: no ${size}px icon" >&2; exit 1; }
done

# From another folder, with a data folder of its own.
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
"$prefix/games/googly" --version | grep -Eq '^googly [0-9]+\.[0-9]+' || { echo "installed-tree: bad --version" >&2; exit 1; }
state=$("$prefix/games/googly" --play-solution 1 --headless --print-state --data-dir "$work/data")
echo "$state"
grep -q '"won":true' <<<"$state" || { echo "installed-tree: level 1 was not won" >&2; exit 1; }

# The service runs the program this install put in place, and a plain install
# leaves the system's /etc alone.
grep -qx "ExecStart=$prefix/bin/googly-timeserver .*" "$prefix/lib/systemd/system/googly-timeserver.service" ||
  { echo "installed-tree: the service does not run $prefix/bin/googly-timeserver" >&2; exit 1; }
grep -q "/etc/default/googly-timeserver" "$work/install.log" &&
  { echo "installed-tree: a plain install wrote into /etc" >&2; exit 1; }

# Every option --help prints is in the man page, so the two cannot drift.
for program in games/googly bin/googly-timeserver; do
  name=$(basename "$program")
  page=$(ls "$prefix"/share/man/man?/"$name".?.gz)
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
  for flag in $("$prefix/$program" --help | grep -oE '^  +--[a-z-]+'); do
    grep -q -- "$flag" <<<"$text" || { echo "installed-tree: $name's man page lacks $flag" >&2; exit 1; }
  done
done
