#!/usr/bin/env bash
# The game as a player gets it. Usage: InstallTest.sh prefix|deb SOURCE_DIR BUILD_DIR APP_ID
#   prefix: `cmake --install` into a temporary prefix; the installed game runs from another
#           directory, finding its assets by itself; the order of the places it looks in.
#   deb:    `cpack -G DEB` makes the package; dpkg-deb lists what it must hold and the
#           libraries it depends on; unpacked into a scratch root, the menu entry's command
#           starts the game headless from there.
# Both check the menu entry, the icons and the metainfo with desktop-file-validate and
# appstreamcli. Exit 0 when every check holds; each failure is one line on stderr.
set -uo pipefail
MODE="$1" SRC="$2" BUILD="$3" APP_ID="$4"
TMP="$(mktemp -d /tmp/corvane-install-XXXXXX)"
trap 'rm -rf "$TMP"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# A clean player: no asset override, every XDG place in the scratch directory.
run_game() {  # run_game EXECUTABLE ARGS... ; leaves the status in $status and stderr in $TMP/err
  mkdir -p "$TMP/elsewhere"
  (cd "$TMP/elsewhere" && env -u CORVANE_ASSETS -u DISPLAY HOME="$TMP/home" XDG_DATA_HOME="$TMP/home/data" \
     XDG_CONFIG_HOME="$TMP/home/config" XDG_STATE_HOME="$TMP/home/state" MESA_SHADER_CACHE_DISABLE=true \
     CORVANE_NO_MESSAGE_BOX=1 "$@" >"$TMP/out" 2>"$TMP/err")
  status=$?
}

png_size() {  # width x height of a PNG, from its header
  local hex; hex="$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')"
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

# The files a player's desktop reads, under the share directory $1.
check_desktop_files() {
  local share="$1" desktop="$1/applications/$APP_ID.desktop" meta="$1/metainfo/$APP_ID.metainfo.xml"
  [ -f "$desktop" ] || fail "no menu entry $desktop"
  desktop-file-validate "$desktop" >"$TMP/v" 2>&1 || fail "desktop-file-validate: $(cat "$TMP/v")"
  grep -qx "Name=Corvane Vektorun" "$desktop" || fail "the menu entry is not named Corvane Vektorun"
  grep -qx "Icon=$APP_ID" "$desktop" || fail "the menu entry does not name the icon $APP_ID"
  appstreamcli validate --no-net --explain "$meta" >"$TMP/v" 2>&1 || fail "appstreamcli validate: $(cat "$TMP/v")"
  grep -q "<caption>" "$meta" || fail "the metainfo's screenshots have no captions"
  grep -q "<content_rating type=\"oars-1.1\">" "$meta" || fail "the metainfo has no content rating"
  for size in 16 24 32 48 64 128 256 512; do
    local icon="$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    if [ ! -f "$icon" ]; then fail "no ${size}px icon"; continue; fi
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(png_size "$icon")"
  done
  [ -f "$share/doc/corvane-vektorun/LICENSE" ] || fail "no LICENSE in the documentation"
  [ -f "$share/doc/corvane-vektorun/copyright" ] || fail "no copyright file in the documentation"
  grep -q "Bitstream" "$share/corvane-vektorun/fonts/LICENSE-DejaVu.txt" 2>/dev/null ||
    fail "the fonts ship without their licence"
}

# The installed game started headless from another directory reaches the main menu.
check_runs() {  # check_runs EXECUTABLE what
  run_game "$1" --headless --scene MainMenu --frames 20 --dump "$TMP/dump.json"
  [ "$status" = 0 ] || fail "$2 exits $status: $(cat "$TMP/err")"
  grep -q '"name": *"MainMenu"' "$TMP/dump.json" 2>/dev/null || fail "$2 wrote no dump of the main menu"
}

case "$MODE" in
  prefix)
    P="$TMP/prefix"
    cmake --install "$BUILD" --prefix "$P" >"$TMP/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$TMP/install.log")"
    [ -x "$P/bin/corvane" ] || fail "no $P/bin/corvane"
    [ -f "$P/share/corvane-vektorun/scenes/MainMenu.json" ] || fail "no asset tree in share/corvane-vektorun"
    check_desktop_files "$P/share"
    check_runs "$P/bin/corvane" "the installed game"
    # The installed tree comes first: a CORVANE_ASSETS left over from a build tree (here
    # one without the main menu) does not turn it away.
    mkdir -p "$TMP/other-tree/scenes"
    run_game env CORVANE_ASSETS="$TMP/other-tree" "$P/bin/corvane" --headless --scene MainMenu --frames 5
    [ "$status" = 0 ] || fail "CORVANE_ASSETS is taken before the installed tree: $(cat "$TMP/err")"
    # A copy of the executable alone uses CORVANE_ASSETS, and says where it looked when
    # there is nothing.
    mkdir -p "$TMP/copy/bin" && cp "$P/bin/corvane" "$TMP/copy/bin/"
    run_game env CORVANE_ASSETS="$P/share/corvane-vektorun" "$TMP/copy/bin/corvane" --headless --scene MainMenu --frames 5
    [ "$status" = 0 ] || fail "a copied executable does not use CORVANE_ASSETS: $(cat "$TMP/err")"
    run_game "$TMP/copy/bin/corvane" --headless --frames 5
    [ "$status" = 3 ] || fail "a copied executable without assets exits $status, not 3"
    grep -q "no asset tree in $TMP/copy/share/corvane-vektorun, $TMP/copy/bin/assets" "$TMP/err" ||
      fail "the message does not say where it looked: $(cat "$TMP/err")"
    ;;
  deb)
    cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$TMP/pkg" >"$TMP/cpack.log" 2>&1 ||
      fail "cpack: $(tail -5 "$TMP/cpack.log")"
    DEB="$(ls "$TMP"/pkg/corvane*.deb 2>/dev/null | head -1)"
    if [ -z "$DEB" ]; then fail "cpack made no corvane*.deb"; exit 1; fi
    dpkg-deb -c "$DEB" | awk '{print $NF}' >"$TMP/list"
    for f in ./usr/bin/corvane ./usr/share/applications/$APP_ID.desktop ./usr/share/metainfo/$APP_ID.metainfo.xml \
             ./usr/share/icons/hicolor/48x48/apps/$APP_ID.png ./usr/share/icons/hicolor/256x256/apps/$APP_ID.png \
             ./usr/share/doc/corvane-vektorun/copyright ./usr/share/corvane-vektorun/fonts/LICENSE-DejaVu.txt \
             ./usr/share/corvane-vektorun/fonts/DejaVuSans.ttf ./usr/share/corvane-vektorun/scenes/Mission1.json \
             ./usr/share/corvane-vektorun/textures/App/Icon.png; do
      grep -qx "$f" "$TMP/list" || fail "the package holds no $f"
    done
    grep -q "/build/\|/tests/\|/bench/" "$TMP/list" && fail "the package holds build or test files"
    depends="$(dpkg-deb -f "$DEB" Depends)"
    for lib in libsdl2-2.0-0 libepoxy0 libbullet libopenal1 libstb0 libstdc++6 libgl1 libgl1-mesa-dri; do
      echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib: $depends"
    done
    [ "$(dpkg-deb -f "$DEB" Package)" = corvane-vektorun ] || fail "the package is not named corvane-vektorun"
    [ "$(dpkg-deb -f "$DEB" Section)" = games ] || fail "the package is not in the games section"
    ROOT="$TMP/root"
    dpkg -x "$DEB" "$ROOT" || fail "dpkg -x"
    check_desktop_files "$ROOT/usr/share"
    # What the menu starts: the entry's command, found in the package's bin directory.
    cmd="$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/$APP_ID.desktop")"
    [ -x "$ROOT/usr/bin/$cmd" ] || fail "the menu entry's command $cmd is not in the package"
    check_runs "$ROOT/usr/bin/$cmd" "the packaged game"
    ;;
  *) echo "usage: $0 prefix|deb SOURCE_DIR BUILD_DIR APP_ID" >&2; exit 2 ;;
esac
[ "$failures" = 0 ] && echo "install checks ($MODE): 0 failed"
exit $((failures > 0))
