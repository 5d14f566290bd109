#!/usr/bin/env bash
# Installs what bench/peers.sh (Googly beside Godot 3 and LÖVE 11) and the
# instruction counts in bench/RESULTS.md need, on Debian 12.
set -euo pipefail
exec "$(dirname "$0")/setup.sh" godot3 godot3-server love time valgrind
