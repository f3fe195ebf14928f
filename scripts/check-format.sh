#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes of it
# (the style is .clang-format at the root). Fix with: scripts/check-format.sh --fix
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (deps.txt names it; ./test installs it)" >&2; exit 1
fi
if [ -d .git ] || git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find app bench game platform tests tools -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"; exit 0
fi
bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "check-format: $f differs from clang-format's layout" >&2; bad=1
  fi
done
[ "$bad" = 0 ] && echo "check-format: ${#files[@]} files match .clang-format"
exit "$bad"
