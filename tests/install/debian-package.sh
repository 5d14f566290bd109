#!/usr/bin/env bash
# Packs the built game as a Debian package, checks that it depends on the
# Debian libraries it links, that Debian's own checkers pass it (lintian with
# no error or warning, the service unit hardened to an exposure of 2.0 at
# most), and plays level 1 from the unpacked package.
# Usage: tests/install/debian-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/googly_*.deb)
info=$(dpkg-deb --info "$deb")
echo "$info" | grep '^ Depends:'
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libsqlite3-0 fonts-comfortaa; do
  grep -q "^ Depends:.*\b$lib\b" <<<"$info" || { echo "debian-package: no dependency on $lib" >&2; exit 1; }
done
contents=$(dpkg-deb --contents "$deb")
grep -q './usr/share/applications/io.github.googly.Googly.desktop' <<<"$contents" ||
  { echo "debian-package: no menu entry" >&2; exit 1; }

# Pedantic and informational tags are shown for whoever reads the log; errors
# and warnings fail.
rc=0
report=$(lintian --fail-on error,warning --display-info --pedantic --no-tag-display-limit "$deb" 2>&1) || rc=$?
grep -v '^running with root privileges' <<<"$report" || true
[ $rc -eq 0 ] || { echo "debian-package: lintian reports errors or warnings (above)" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
unit=$work/root/usr/lib/systemd/system/googly-timeserver.service
exposure=$(systemd-analyze security --offline=yes --root="$work/root" "$unit" 2>&1 |
  sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
echo "service exposure: ${exposure:-unknown}"
awk -v e="${exposure:-99}" 'BEGIN { exit !(e <= 2.0) }' ||
  { echo "debian-package: the service's exposure is ${exposure:-unknown}, above 2.0" >&2; exit 1; }
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
state=$("$work/root/usr/games/googly" --play-solution 1 --headless --print-state --data-dir "$work/data")
grep -q '"won":true' <<<"$state" ||
  { echo "debian-package: the packaged game did not win level 1" >&2; exit 1; }
