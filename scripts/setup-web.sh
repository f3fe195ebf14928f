#!/usr/bin/env bash
# The browser build: installs the missing packages of deps-web.txt, builds Bullet for
# wasm once from Debian's source package of the installed version (cached in
# build-web/_deps), installs playwright-core for the browser test, then configures
# (once) and builds build-web/. Only ./run --web and the web build call this.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB="$ROOT/build-web"
DEPS="$WEB/_deps"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else SUDO="none"; fi
fi
as_root() {
  if [ "$SUDO" = "none" ]; then
    echo "corvane: need root for: $* (not root and no sudo)" >&2; exit 1
  fi
  $SUDO "$@"
}

missing=()
while read -r pkg; do
  pkg="${pkg%%#*}"; pkg="$(echo "$pkg" | tr -d '[:space:]')"
  [ -z "$pkg" ] && continue
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done < "$ROOT/deps-web.txt"
if [ ${#missing[@]} -gt 0 ]; then
  echo "corvane: installing missing packages for the browser build: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if ! as_root apt-get install -y -q "${missing[@]}" >/tmp/corvane-apt-web.log 2>&1; then
    as_root apt-get update -q >>/tmp/corvane-apt-web.log 2>&1 || true
    as_root apt-get install -y -q "${missing[@]}" >>/tmp/corvane-apt-web.log 2>&1 || {
      echo "corvane: apt-get could not install ${missing[*]} (log: /tmp/corvane-apt-web.log)" >&2
      exit 1; }
  fi
fi

mkdir -p "$DEPS"
# CORVANE_JOBS=N limits the compilers running at once (a shared machine).
JOBS="${CORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Bullet: the same version as the desktop's libbullet-dev, from Debian's source package.
BULLET_VERSION="$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null || true)"
if [ -z "$BULLET_VERSION" ]; then
  echo "corvane: libbullet-dev is not installed; run ./run or ./test once first" >&2; exit 1
fi
BULLET_STAMP="$DEPS/bullet-wasm/.version"
if [ "$(cat "$BULLET_STAMP" 2>/dev/null)" != "$BULLET_VERSION" ]; then
  if ! ls -d "$DEPS"/bullet-src/bullet-*/ >/dev/null 2>&1; then
    if ! apt-get source --print-uris "bullet=$BULLET_VERSION" >/dev/null 2>&1; then
      # apt-get source needs a deb-src line of the same release as the installed packages.
      CODENAME="$(. /etc/os-release && echo "$VERSION_CODENAME")"
      echo "corvane: adding Debian's source index for $CODENAME (deb-src)" >&2
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$CODENAME" "$CODENAME" | as_root tee /etc/apt/sources.list.d/corvane-deb-src.sources >/dev/null
      as_root apt-get update -q >>/tmp/corvane-apt-web.log 2>&1
    fi
    rm -rf "$DEPS/bullet-src" && mkdir -p "$DEPS/bullet-src"
    (cd "$DEPS/bullet-src" && apt-get source -q "bullet=$BULLET_VERSION" >/tmp/corvane-bullet-src.log 2>&1) || {
      echo "corvane: apt-get source bullet=$BULLET_VERSION failed (log: /tmp/corvane-bullet-src.log)" >&2; exit 1; }
  fi
  SRC="$(ls -d "$DEPS"/bullet-src/bullet-*/ | head -1)"
  echo "corvane: building Bullet $BULLET_VERSION for wasm" >&2
  rm -rf "$DEPS/bullet-build" "$DEPS/bullet-wasm"
  emcmake cmake -S "$SRC" -B "$DEPS/bullet-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$DEPS/bullet-wasm" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF >/tmp/corvane-bullet-wasm.log 2>&1
  cmake --build "$DEPS/bullet-build" -j "$JOBS" \
    --target BulletDynamics BulletCollision LinearMath >>/tmp/corvane-bullet-wasm.log 2>&1 || {
      echo "corvane: Bullet did not build for wasm (log: /tmp/corvane-bullet-wasm.log)" >&2; exit 1; }
  mkdir -p "$DEPS/bullet-wasm/lib" "$DEPS/bullet-wasm/include"
  find "$DEPS/bullet-build" -name 'lib*.a' -exec cp {} "$DEPS/bullet-wasm/lib/" \;
  (cd "$SRC/src" && find . -name '*.h' -exec cp --parents {} "$DEPS/bullet-wasm/include/" \;)
  echo "$BULLET_VERSION" >"$BULLET_STAMP"
fi

# playwright-core drives the browser test; test-only, the one package from npm.
if [ ! -d "$DEPS/node/node_modules/playwright-core" ]; then
  mkdir -p "$DEPS/node"
  (cd "$DEPS/node" && npm install --no-audit --no-fund --silent playwright-core >/tmp/corvane-npm.log 2>&1) || {
    echo "corvane: npm could not install playwright-core (log: /tmp/corvane-npm.log)" >&2; exit 1; }
fi

if [ ! -f "$WEB/CMakeCache.txt" ]; then
  cmake --preset web -S "$ROOT" >/dev/null
fi
cmake --build "$WEB" -j "$JOBS" 2>&1 |
  sed -u -E '/^\[ *[0-9]+%\] Built target /d'
