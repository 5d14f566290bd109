#!/usr/bin/env bash
# Checks that every C++ file of the game follows .clang-format and names the
# ones that do not; with --fix it formats them in place instead.
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$clang_format" ]; then
  echo "check-format: clang-format not found (scripts/setup.sh installs clang-format-14)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- 'engine/*' 'game/*' 'app/*' 'tools/*' 'tests/*' 'bench/*' | grep -E '\.(cpp|h)$')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 "$clang_format" -i
  exit 0
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$0" --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' "$clang_format" {} | sort)
if [ ${#bad[@]} -gt 0 ]; then
  echo "check-format: ${#bad[@]} of ${#files[@]} files do not follow .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "check-format: scripts/check-format.sh --fix formats them; clang-format-14 --dry-run FILE shows where" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
