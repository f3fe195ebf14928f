#!/usr/bin/env bash
# The game's window on a desktop, on an X server of its own (Xvfb, black root, framebuffer
# in a file). Usage: DesktopTest.sh CORVANE_EXECUTABLE ASSET_DIR APP_ID
# - The window carries the game's icon (_NET_WM_ICON, 256 px) and the class that matches
#   its menu entry (WM_CLASS = APP_ID), so the desktop shows the menu's name and icon.
# - A fatal start-up error (no asset tree) shows a message box besides its stderr line:
#   with the box on, pixels appear on the screen and the game waits for the click; with
#   CORVANE_NO_MESSAGE_BOX=1 it ends at once with nothing drawn.
set -uo pipefail
GAME="$1" ASSETS="$2" APP_ID="$3"
TMP="$(mktemp -d /tmp/corvane-errorbox-XXXXXX)"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in Xvfb xprop xwininfo; do command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }; done

mkdir -p "$TMP/fb"
Xvfb -displayfd 3 -screen 0 640x480x24 -br -nolisten tcp -fbdir "$TMP/fb" 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$TMP/display" ] && break; sleep 0.1; done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
export DISPLAY=":$(head -1 "$TMP/display")"
FB="$TMP/fb/Xvfb_screen0"

# Bytes of the screen that are not black (the XWD file's header and colour map skipped).
lit() {
  local hex header ncolors
  hex="$(od -An -tx1 -N80 "$FB" | tr -d ' \n')"
  header=$((16#${hex:0:8}))
  ncolors=$((16#${hex:152:8}))
  tail -c +$((header + ncolors * 12 + 1)) "$FB" | tr -d '\0' | wc -c
}
[ "$(lit)" = 0 ] || fail "the screen is not black before the game starts"

start_game() {
  (cd "$TMP" && exec env -u CORVANE_ASSETS -u CORVANE_NO_MESSAGE_BOX HOME="$TMP/home" XDG_STATE_HOME="$TMP/state" XDG_DATA_HOME="$TMP/data" \
     XDG_CONFIG_HOME="$TMP/config" MESA_SHADER_CACHE_DISABLE=true ALSOFT_DRIVERS=null "$@" \
     "$GAME" "${ARGS[@]}" >"$TMP/out" 2>"$TMP/err") &
  GAME_PID=$!
}
stop_game() {
  kill "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}

# The window and its icon. The first frames may take a while on a software rasteriser.
ARGS=(--assets "$ASSETS" --data-dir "$TMP/data" --scene MainMenu --seconds 600)
start_game
window=""
for _ in $(seq 600); do
  window="$(xwininfo -root -tree 2>/dev/null | awk '/"Corvane Vektorun"/ {print $1; exit}')"
  [ -n "$window" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window showed: $(cat "$TMP/err")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled Corvane Vektorun"
xprop -id "$window" -len 8 _NET_WM_ICON >"$TMP/icon" 2>&1
grep -q "Icon (256 x 256)" "$TMP/icon" || fail "the window has no 256 px icon: $(cat "$TMP/icon")"
xprop -id "$window" WM_CLASS >"$TMP/class" 2>&1
grep -q "\"$APP_ID\"" "$TMP/class" || fail "the window's class is not $APP_ID: $(cat "$TMP/class")"
stop_game
sleep 0.5
[ "$(lit)" = 0 ] || fail "the screen is not black once the window is gone"

ARGS=(--assets "$TMP/no-such-tree")

# Off: the one stderr line, exit 3, nothing on the screen.
start_game env CORVANE_NO_MESSAGE_BOX=1
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "with the box off the game did not end"
wait "$GAME_PID"; status=$?; GAME_PID=""
[ "$status" = 3 ] || fail "with the box off the game exits $status, not 3"
grep -q "^corvane: no asset tree at $TMP/no-such-tree" "$TMP/err" || fail "no stderr line: $(cat "$TMP/err")"
[ "$(lit)" = 0 ] || fail "something was drawn with the box off"

# On: the stderr line comes first, then the box stays up until it is answered.
start_game
drawn=0
for _ in $(seq 200); do
  drawn="$(lit)"
  [ "$drawn" -gt 1000 ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without waiting for the box (stderr: $(cat "$TMP/err"))"
[ "$drawn" -gt 1000 ] || fail "no message box on the screen ($drawn bytes lit)"
grep -q "^corvane: no asset tree at $TMP/no-such-tree" "$TMP/err" || fail "no stderr line beside the box"
grep -q "corvane: no asset tree" "$TMP/state/corvane-vektorun/corvane.log" || fail "the error is not in the log file"
echo "window icon and class, error box ($drawn bytes of the screen lit): 0 failed"
