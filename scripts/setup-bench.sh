#!/usr/bin/env bash
# Installs what bench/peers.sh (Googly beside Godot 3 and LÖVE 11) and the
# instruction counts in bench/RESULTS.md need, on Debian 12.
set -euo pipefail
packages=(godot3 godot3-server love xvfb xauth time valgrind)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
