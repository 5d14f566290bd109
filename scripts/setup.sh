#!/usr/bin/env bash
# Installs what building and running Googly needs on Debian 12, and any
# packages named as arguments (scripts/setup-bench.sh names its own).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvorbis-dev
  fonts-comfortaa xvfb xauth xdotool
  librsvg2-bin desktop-file-utils appstream dpkg-dev file
  lintian man-db bsdextrautils systemd
  clang-format-14 clang-tidy-14 clang-tools-14
  "$@"
)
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
