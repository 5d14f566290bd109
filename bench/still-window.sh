#!/usr/bin/env bash
# CPU a desktop window spends on a still screen: the game opens SCENE in a window
# under Xvfb, is left alone for a few seconds to settle, and its user + system
# time over the next SECONDS is read from /proc, in ms per second.
#
# Usage: bench/still-window.sh [SCENE] [SECONDS]     (default MainMenu, 10)
#   GOOGLY=path/to/googly (default build/release/app/googly)
# Needs: xvfb-run (scripts/setup.sh).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
SCENE=${1:-MainMenu}
SECONDS_=${2:-10}
GOOGLY=$(realpath "${GOOGLY:-$HERE/../build/release/app/googly}")
if [ -z "${BENCH_IN_XVFB:-}" ]; then
  BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$SCENE" "$SECONDS_"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy "$GOOGLY" --data-dir "$data" --size 1024x768 --scene "$SCENE" >/dev/null 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep 3
t0=$(ticks)
sleep "$SECONDS_"
t1=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v a="$t0" -v b="$t1" -v s="$SECONDS_" -v hz="$(getconf CLK_TCK)" -v scene="$SCENE" \
  'BEGIN { printf "%s: %.1f ms of CPU a second, still\n", scene, (b - a) * 1000 / hz / s }'
