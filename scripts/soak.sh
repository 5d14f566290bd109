#!/usr/bin/env bash
# Drives every scene of the list (the menu too) with random input words under
# the address and undefined-behaviour sanitizers, and fails on any report.
#   scripts/soak.sh [SECONDS]   (default 180; SOAK_JOBS parallel runs, default 4)
# A refused word ends its run with an error: that is the driver doing its job,
# not a finding. Only sanitizer reports and crashes count.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
jobs=${SOAK_JOBS:-4}
cmake --preset asan >/dev/null
cmake --build --preset asan --target googly >/dev/null
bin=build/asan/app/googly
work=$(mktemp -d)
findings=build/asan/soak-findings
mkdir -p "$findings"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1

# One soak run: a random list of words over the names the scene (and its frame) holds.
make_words() {  # scene-file seed out-file
    python3 - "$1" "$2" "$3" <<'PY'
import json, random, re, sys
scene, seed, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
def names(path):
    try:
        text = re.sub(r'^\s*//.*$', '', open(path).read(), flags=re.M)
        found = re.findall(r'"name"\s*:\s*"([^"]+)"', text)
        inc = re.search(r'"include"\s*:\s*"([^"]+)"', text)
        if inc: found += names('assets/scenes/' + inc.group(1))
        return found
    except OSError:
        return []
rng = random.Random(seed)
pool = names(scene) or ['Nothing']
def n(): return rng.choice(pool)
def num(lo, hi): return str(round(rng.uniform(lo, hi), 2))
makers = [
    lambda: 'tap ' + n(), lambda: 'tap %s x%d' % (n(), rng.randint(1, 6)),
    lambda: 'drag %s -> %s' % (n(), n()), lambda: 'drag %s by %s %s' % (n(), num(-300, 300), num(-300, 300)),
    lambda: 'swipe %s %s %s' % (n(), rng.choice(['left', 'right', 'up', 'down']), num(10, 400)),
    lambda: 'pinch %s %s %s' % (n(), rng.choice(['in', 'out']), num(10, 300)),
    lambda: 'hold %s %s' % (n(), num(0, 2)), lambda: 'press ' + n(), lambda: 'release ' + n(),
    lambda: 'wheel ' + num(-5, 5), lambda: 'shake', lambda: 'tilt %s %s %s' % (num(-1, 1), num(-1, 1), num(0, 1)),
    lambda: 'wait ' + num(0, 3), lambda: 'frames %d' % rng.randint(0, 30),
]
json.dump([rng.choice(makers)() for _ in range(rng.randint(5, 40))], open(out, 'w'))
PY
}

mapfile -t scenes < <(python3 -c "
import json, re
t = re.sub(r'^\s*//.*$', '', open('assets/scenes/scenes.json').read(), flags=re.M)
print('\n'.join(json.loads(t)['scenes']))")

soak_one() {  # worker-number
    local w=$1 runs=0 end=$((SECONDS + seconds)) seed=$((w * 100000))
    while ((SECONDS < end)); do
        for i in "${!scenes[@]}"; do
            ((SECONDS < end)) || break
            seed=$((seed + 1))
            local words=$work/w$w.json log=$work/w$w-$i-$seed.log data=$work/data$w
            make_words "assets/scenes/${scenes[$i]}.json" "$seed" "$words"
            mkdir -p "$data"
            set +e
            "$bin" --headless --scene "$i" --input "$words" --data-dir "$data" >"$log" 2>&1
            local rc=$?
            set -e
            runs=$((runs + 1))
            if grep -qE 'ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:' "$log" || ((rc > 3)); then
                cp "$words" "$findings/soak-finding-$seed.json"
                echo "FINDING in scene $i (${scenes[$i]}), exit $rc, words kept in $findings/soak-finding-$seed.json:" >&2
                head -30 "$log" >&2
                echo 1 >"$work/failed"
            else
                rm -f "$log"
            fi
        done
    done
    echo "$runs" >"$work/runs$w"
}

for w in $(seq 1 "$jobs"); do soak_one "$w" & done
wait
total=0
for w in $(seq 1 "$jobs"); do total=$((total + $(cat "$work/runs$w"))); done
if [[ -f $work/failed ]]; then
    echo "soak: $total runs over ${#scenes[@]} scenes in ${seconds}s: sanitizer findings above" >&2
    exit 1
fi
echo "soak: $total runs over ${#scenes[@]} scenes in ${seconds}s, no sanitizer report"
