#!/usr/bin/env bash
# Shared by ./run and ./test: install the missing Debian packages of deps.txt, then
# configure (once) and build incrementally: the targets given (./run: `play`, the game
# and its assets), or everything (./test). Prints a clear message when it cannot.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PRESET="${CORVANE_PRESET:-default}"

missing=()
while read -r pkg; do
  pkg="${pkg%%#*}"; pkg="$(echo "$pkg" | tr -d '[:space:]')"
  [ -z "$pkg" ] && continue
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done < "$ROOT/deps.txt"

if [ ${#missing[@]} -gt 0 ]; then
  echo "corvane: installing missing packages: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
      echo "corvane: cannot install ${missing[*]}: not root and no sudo. Install them with apt-get and retry." >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $SUDO apt-get install -y -q "${missing[@]}" >/tmp/corvane-apt.log 2>&1; then
    $SUDO apt-get update -q >/tmp/corvane-apt.log 2>&1 || true
    if ! $SUDO apt-get install -y -q "${missing[@]}" >>/tmp/corvane-apt.log 2>&1; then
      echo "corvane: apt-get could not install ${missing[*]} (log: /tmp/corvane-apt.log)" >&2
      exit 1
    fi
  fi
fi

BUILD_DIR="$ROOT/build"
[ "$PRESET" != "default" ] && BUILD_DIR="$ROOT/build-$PRESET"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake --preset "$PRESET" -S "$ROOT" >/dev/null
fi
JOBS="$(nproc 2>/dev/null || echo 2)"
# Only what was done: the "Built target" line of every target up to date says nothing,
# so a build with nothing to do prints nothing. Errors and warnings pass through.
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$JOBS" "${TARGETS[@]}" 2>&1 |
  sed -u -E '/^\[ *[0-9]+%\] Built target /d; /^Consolidate compiler generated dependencies/d'

