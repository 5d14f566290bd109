#!/usr/bin/env bash
# Googly's bench scenes beside the same workloads in Godot 3 and LÖVE 11, in one
# interleaved run (each round runs every line once, so load on the machine falls
# on all of them alike), then medians and Googly's ratio to the best peer.
#
# Usage: bench/peers.sh PEERS_DIR [ROUNDS]      (or PEERS_DIR=... bench/peers.sh)
#   PEERS_DIR holds godot/ and love/ (the workloads' own programs); ROUNDS default 5.
#   GOOGLY=path/to/googly (default build/release/app/googly); OUT=folder for logs.
#   COPIES=N adds the ui screen stacked N times in the window, Googly against LÖVE
#   (bench.copies=N; LÖVE through bench/love-copies, the peer's program drawing N times).
# Needs: godot3 godot3-server love xvfb xauth time (scripts/setup-bench.sh).
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
PEERS=${1:-${PEERS_DIR:-}}
[ -n "$PEERS" ] && [ -d "$PEERS/love" ] || { echo "usage: $0 PEERS_DIR [ROUNDS] (PEERS_DIR holds godot/ and love/)" >&2; exit 2; }
PEERS=$(cd "$PEERS" && pwd)
ROUNDS=${2:-5}
GOOGLY=$(realpath "${GOOGLY:-$HERE/../build/release/app/googly}")
OUT=${OUT:-${TMPDIR:-/tmp}/googly-vs-peers}
mkdir -p "$OUT/home" "$OUT/tmp" "$OUT/data"

# Whatever the engines, Mesa or xvfb-run write stays in $OUT.
export HOME=$OUT/home XDG_CONFIG_HOME=$OUT/home/.config XDG_DATA_HOME=$OUT/home/.local/share
export XDG_CACHE_HOME=$OUT/home/.cache TMPDIR=$OUT/tmp LANG=C.UTF-8
if [ -z "${BENCH_IN_XVFB:-}" ]; then
  BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$PEERS" "$ROUNDS"
fi

FRAMES=600
echo "[\"frames $((FRAMES - 1))\"]" > "$OUT/frames.json"
GODOT=(--path "$PEERS/godot" --fixed-fps 60 --audio-driver Dummy)
GOOGLY_WINDOW=(env SDL_AUDIODRIVER=dummy "$GOOGLY" --data-dir "$OUT/data" --size 800x600 --frames $FRAMES --set render.vsync=false)
declare -A CMD
for w in ui physics; do
  CMD[googly-headless-$w]="$GOOGLY --headless --data-dir $OUT/data --scene bench_$w --input $OUT/frames.json"
  # One frame and out: the bound on the headless first frame.
  CMD[googly-headless1-$w]="$GOOGLY --headless --data-dir $OUT/data --scene bench_$w"
  CMD[googly-window-$w]="${GOOGLY_WINDOW[*]} --scene bench_$w"
  CMD[godot-server-$w]="godot3-server ${GODOT[*]} --workload=$w"
  CMD[godot-gles2-$w]="godot3 ${GODOT[*]} --video-driver GLES2 --workload=$w"
  CMD[love-$w]="love $PEERS/love $w"
done
LINES=(googly-headless googly-headless1 googly-window godot-server godot-gles2 love)
COPIES=${COPIES:-}
if [ -n "$COPIES" ]; then
  CMD[googly-copies-ui]="${GOOGLY_WINDOW[*]} --scene bench_ui --set bench.copies=$COPIES"
  CMD[love-copies-ui]="love $HERE/love-copies $PEERS/love ui $COPIES"
fi

# One timed run: "wall_s cpu_s rss_MiB first_ms us_per_frame wall_us" appended to $OUT/LINE-W.runs.
run_once() {
  local key=$1 log=$OUT/$1.log t0 e u s m first us
  t0=$EPOCHREALTIME
  # shellcheck disable=SC2086
  if ! /usr/bin/time -f "%e %U %S %M" -o "$OUT/time.txt" ${CMD[$key]} > "$log" 2>&1; then
    echo "$key failed, see $log" >&2; exit 1
  fi
  local t1=$EPOCHREALTIME
  read -r e u s m < "$OUT/time.txt"
  first=$(sed -n 's/^\(PEER\|bench\) first_frame_epoch=//p' "$log")
  us=$(sed -n 's/^\(PEER\|bench\) .*us_per_frame=//p' "$log")
  echo "$e $u $s $m $t0 ${first:-x} ${us:-x} $t1" | awk '{
    first = $6 == "x" ? "x" : sprintf("%.0f", ($6 - $5) * 1000)
    printf "%s %.2f %.1f %s %s %.0f\n", $1, $2 + $3, $4 / 1024, first, $7, ($8 - $5) * 1e6 }' >> "$OUT/$key.runs"
}

rm -rf "$XDG_CACHE_HOME/mesa_shader_cache"
for key in "${!CMD[@]}"; do : > "$OUT/$key.runs"; done
for key in "${!CMD[@]}"; do run_once "$key"; : > "$OUT/$key.runs"; done  # warm-up: page and shader caches
for round in $(seq "$ROUNDS"); do
  for w in ui physics; do for l in "${LINES[@]}"; do run_once "$l-$w"; done; done
  if [ -n "$COPIES" ]; then run_once googly-copies-ui; run_once love-copies-ui; fi
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
col() { cut -d' ' -f"$2" "$OUT/$1.runs" | median; }
declare -A V
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'); $ROUNDS interleaved rounds, medians"
printf '%-16s %-8s %7s %7s %8s %9s %10s\n' line workload wall_s cpu_s rss_MiB first_ms us/frame
for w in ui physics; do
  for l in googly-headless godot-server googly-window godot-gles2 love; do
    k=$l-$w
    for c in 1 2 3 4 5; do V[$k,$c]=$(col "$k" $c); done
    if [ "$l" = googly-headless ]; then
      # Headless prints no times: its first frame is bounded by a whole one-frame run. Its frame
      # cost is below the noise of whole runs: see BM_BenchSceneFrame and the instruction counts.
      V[$k,4]=$(awk -v a="$(col googly-headless1-$w 6)" 'BEGIN { printf "%.0f", a / 1000 }')
      V[$k,5]=-
    fi
    printf '%-16s %-8s %7s %7s %8s %9s %10s\n' "$l" "$w" "${V[$k,1]}" "${V[$k,2]}" "${V[$k,3]}" "${V[$k,4]}" "${V[$k,5]}"
  done
done
echo
echo "ratios, Googly / best peer (window: LÖVE or Godot GLES2, whichever is better; headless: Godot server):"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else print "-" }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a + 0 < b + 0) ? a : b }'; }
for w in ui physics; do
  printf '%-8s window us/frame %s  window first_ms %s  window rss %s  headless first_ms %s\n' "$w" \
    "$(ratio "${V[googly-window-$w,5]}" "$(best "${V[love-$w,5]}" "${V[godot-gles2-$w,5]}")")" \
    "$(ratio "${V[googly-window-$w,4]}" "$(best "${V[love-$w,4]}" "${V[godot-gles2-$w,4]}")")" \
    "$(ratio "${V[googly-window-$w,3]}" "$(best "${V[love-$w,3]}" "${V[godot-gles2-$w,3]}")")" \
    "$(ratio "${V[googly-headless-$w,4]}" "${V[godot-server-$w,4]}")"
done
if [ -n "$COPIES" ]; then
  g=$(col googly-copies-ui 5) l=$(col love-copies-ui 5)
  printf 'ui x%s   window us/frame %s (googly %s, love %s)\n' "$COPIES" "$(ratio "$g" "$l")" "$g" "$l"
fi
