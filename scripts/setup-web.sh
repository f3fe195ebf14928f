#!/usr/bin/env bash
# The browser build: installs the missing packages of deps-web.txt, builds Bullet and the
# text libraries (FreeType, HarfBuzz, FriBiDi) for wasm once from Debian's source packages
# of the installed versions (cached in build-web/_deps), installs playwright-core for the browser test, then configures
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
# Debian's source package $1 at version $2, unpacked once into $DEPS/$1-src; prints its
# directory. apt-get source needs a deb-src line of the same release as the installed packages.
debian_source() {
  local src="$1" version="$2" dir="$DEPS/$1-src"
  if ! ls -d "$dir/$src"-*/ >/dev/null 2>&1; then
    if ! apt-get source --print-uris "$src=$version" >/dev/null 2>&1; then
      CODENAME="$(. /etc/os-release && echo "$VERSION_CODENAME")"
      echo "corvane: adding Debian's source index for $CODENAME (deb-src)" >&2
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$CODENAME" "$CODENAME" | as_root tee /etc/apt/sources.list.d/corvane-deb-src.sources >/dev/null
      as_root apt-get update -q >>/tmp/corvane-apt-web.log 2>&1
    fi
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$src=$version" >"/tmp/corvane-$src-src.log" 2>&1) || {
      echo "corvane: apt-get source $src=$version failed (log: /tmp/corvane-$src-src.log)" >&2; exit 1; }
  fi
  ls -d "$dir/$src"-*/ | head -1
}

BULLET_STAMP="$DEPS/bullet-wasm/.version"
if [ "$(cat "$BULLET_STAMP" 2>/dev/null)" != "$BULLET_VERSION" ]; then
  debian_source bullet "$BULLET_VERSION" >/dev/null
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

# The text libraries, the desktop's versions from Debian's source packages, compiled
# straight from their sources (no configure step: each needs a handful of definitions):
# FreeType with only its TrueType driver (the game rasterises glyphs itself), HarfBuzz
# as its one-file build with FreeType (without what shaping does not need), FriBiDi
# with its generated tables as shipped.
TEXT="$DEPS/text-wasm"
TEXT_VERSIONS=""
for pkg in libfreetype-dev libharfbuzz-dev libfribidi-dev; do
  v="$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null || true)"
  if [ -z "$v" ]; then echo "corvane: $pkg is not installed; run ./run or ./test once first" >&2; exit 1; fi
  TEXT_VERSIONS="$TEXT_VERSIONS $pkg=$v"
done
if [ "$(cat "$TEXT/.version" 2>/dev/null)" != "$TEXT_VERSIONS" ]; then
  FT_SRC="$(debian_source freetype "$(dpkg-query -W -f='${Version}' libfreetype-dev)")"
  HB_SRC="$(debian_source harfbuzz "$(dpkg-query -W -f='${Version}' libharfbuzz-dev)")"
  FB_SRC="$(debian_source fribidi "$(dpkg-query -W -f='${Version}' libfribidi-dev)")"
  echo "corvane: building FreeType, HarfBuzz and FriBiDi for wasm" >&2
  LOG=/tmp/corvane-text-wasm.log
  : >"$LOG"
  rm -rf "$TEXT" && mkdir -p "$TEXT/obj/ft" "$TEXT/obj/fb" "$TEXT/lib" "$TEXT/include/freetype2" \
    "$TEXT/include/harfbuzz" "$TEXT/include/fribidi"
  printf 'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\nFT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n' \
    >"$TEXT/obj/ft/ftmodule-web.h"
  build_one() {  # compiler, output object, source, flags...
    local cc="$1" out="$2" src="$3"; shift 3
    "$cc" -O2 "$@" -c "$src" -o "$out" >>"$LOG" 2>&1 || {
      echo "corvane: $(basename "$src") did not build for wasm (log: $LOG)" >&2; return 1; }
  }
  pids=()
  throttle() { while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 0.2; done; }
  for f in base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbitmap base/ftmm truetype/truetype \
      sfnt/sfnt gzip/ftgzip; do
    throttle
    build_one emcc "$TEXT/obj/ft/$(basename "$f").o" "$FT_SRC/src/$f.c" -DFT2_BUILD_LIBRARY \
      '-DFT_CONFIG_MODULES_H=<ftmodule-web.h>' -I"$TEXT/obj/ft" -I"$FT_SRC/include" & pids+=($!)
  done
  throttle
  # HB_LEAN leaves out what shaping does not need (drawing, colour, variations, names...),
  # HB_NO_AAT Apple's own layout tables: a third of the module's growth.
  build_one em++ "$TEXT/obj/harfbuzz.o" "$HB_SRC/src/harfbuzz.cc" -std=c++11 -fno-exceptions -fno-rtti \
    -DHB_NO_MT -DHB_LEAN -DHB_NO_AAT -DHAVE_FREETYPE -I"$FT_SRC/include" & pids+=($!)
  FB_VERSION="$(grep -m1 -o "version: *'[0-9.]*" "$FB_SRC/meson.build" | grep -o '[0-9.]*$')"
  IFS=. read -r FB_MAJOR FB_MINOR FB_MICRO <<<"$FB_VERSION"
  sed -e 's/@configure_input@/made by scripts\/setup-web.sh/' -e 's/@PACKAGE@/fribidi/' \
    -e 's/@PACKAGE_NAME@/GNU FriBidi/' -e 's/@PACKAGE_BUGREPORT@//' -e "s/@FRIBIDI_VERSION@/$FB_VERSION/" \
    -e "s/@FRIBIDI_MAJOR_VERSION@/$FB_MAJOR/" -e "s/@FRIBIDI_MINOR_VERSION@/$FB_MINOR/" \
    -e "s/@FRIBIDI_MICRO_VERSION@/$FB_MICRO/" \
    -e 's/@FRIBIDI_INTERFACE_VERSION@/4/g' -e 's/@SIZEOF_INT@/4/' -e 's/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//' \
    "$FB_SRC/lib/fribidi-config.h.in" >"$TEXT/include/fribidi/fribidi-config.h"
  cp "$FB_SRC"/lib/fribidi*.h "$TEXT/include/fribidi/"
  for f in "$FB_SRC"/lib/fribidi*.c; do
    throttle
    build_one emcc "$TEXT/obj/fb/$(basename "${f%.c}").o" "$f" -DHAVE_STDLIB_H=1 -DHAVE_STRING_H=1 \
      -DHAVE_MEMSET=1 -DHAVE_MEMMOVE=1 -DHAVE_STRINGIZE=1 -DFRIBIDI_BUILD=1 -DFRIBIDI_LIB_STATIC \
      -I"$FB_SRC/lib" -I"$TEXT/include/fribidi" & pids+=($!)
  done
  failed=0
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ "$failed" = 0 ] || exit 1
  emar rcs "$TEXT/lib/libfreetype.a" "$TEXT"/obj/ft/*.o
  emar rcs "$TEXT/lib/libharfbuzz.a" "$TEXT/obj/harfbuzz.o"
  emar rcs "$TEXT/lib/libfribidi.a" "$TEXT"/obj/fb/*.o
  cp -r "$FT_SRC/include/." "$TEXT/include/freetype2/"
  cp "$HB_SRC"/src/hb.h "$HB_SRC"/src/hb-*.h "$TEXT/include/harfbuzz/"
  rm -rf "$TEXT/obj"
  echo "$TEXT_VERSIONS" >"$TEXT/.version"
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
