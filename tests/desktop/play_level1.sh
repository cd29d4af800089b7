#!/usr/bin/env bash
# End to end on a virtual display: starts the desktop game (./tracery play --prefs TMP) under
# Xvfb, drives the real mouse with xdotool through Play and the stroke of level 1, closes the
# window as a window manager would, and checks what the SQLite file holds.
#
# usage: tests/desktop/play_level1.sh [GAME COMMAND ...]   (default: ./tracery play)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
GAME=("$@")
[ ${#GAME[@]} -gt 0 ] || GAME=(./tracery play)

say() { printf 'desktop e2e: %s\n' "$*" >&2; }
fail() { say "FAIL: $*"; [ -s "${WORK:-/nonexistent}/game.log" ] && sed 's/^/  game: /' "$WORK/game.log" >&2; exit 1; }

for tool in Xvfb xdotool sqlite3 cc; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

source tests/desktop/xvfb_session.sh

# Builds what the game needs first, so the timeouts below measure the game, not the compiler.
if [ "${GAME[0]}" = ./tracery ]; then
  ./tracery play --help >/dev/null || fail "the desktop game does not build"
fi
cc -O2 -o "$WORK/close_window" tests/desktop/close_window.c -lX11 || fail "cannot build the close helper"

xvfb_session_start 90 140

PREFS="$WORK/prefs.db"
"${GAME[@]}" --prefs "$PREFS" --timing --verbose >"$WORK/game.log" 2>&1 &
GAME_PID=$!

WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tracery$' | head -n 1)" || true
[ -n "$WINDOW" ] || fail "no window named Tracery appeared"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"  # X Y WIDTH HEIGHT
say "window $WINDOW at $X,$Y size ${WIDTH}x$HEIGHT"

pref() { sqlite3 -readonly "$PREFS" "SELECT value FROM preferences WHERE key = '$1'" 2>/dev/null || true; }

# Waits up to $3 seconds for key $1 to hold $2.
wait_pref() {
  local deadline=$((SECONDS + $3))
  while [ "$(pref "$1")" != "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "$1 is '$(pref "$1")' after $3 s, expected $2"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
}

# Waits up to $2 seconds for the game to report loading scene $1.
wait_scene() {
  local deadline=$((SECONDS + $2))
  until grep -qx "scene: $1" "$WORK/game.log"; do
    [ $SECONDS -lt $deadline ] || fail "scene $1 did not load within $2 s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
}

# The main menu's Play (world (0, 0.7): design (240, 330)), once the menu is up.
wait_scene MainMenu 15
sleep 0.3
read -r px py <<<"$(screen_of 240 330)"
xdotool mousemove "$px" "$py" click 1
wait_scene GameScene 10
[ "$(pref StateLevel1)" = 1 ] || fail "StateLevel1 is '$(pref StateLevel1)' in level 1, expected 1"
say "level 1 is open"
sleep 0.5  # the scene's first frames

# The stroke: press on a point, drag through the other two and back, in small steps.
points=(80 600 240 160 400 600 80 600)
read -r px py <<<"$(screen_of "${points[0]}" "${points[1]}")"
xdotool mousemove "$px" "$py"
sleep 0.1
xdotool mousedown 1
sleep 0.1
for ((i = 2; i < ${#points[@]}; i += 2)); do
  x0=${points[i - 2]} y0=${points[i - 1]} x1=${points[i]} y1=${points[i + 1]}
  for step in $(seq 1 24); do
    read -r px py <<<"$(screen_of "$(( x0 + (x1 - x0) * step / 24 ))" "$(( y0 + (y1 - y0) * step / 24 ))")"
    xdotool mousemove "$px" "$py"
    sleep 0.015
  done
done
[ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT"
xdotool mouseup 1
wait_pref StateLevel1 2 10
say "level 1 passed"

# Escape is the screen's Back: from the finished level to the level-select screen.
xdotool key --window "$WINDOW" Escape
wait_scene LevelSelect 10
say "Escape went back to the level select"

"$WORK/close_window" "$WINDOW" || fail "cannot ask the window to close"
for _ in $(seq 100); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not quit within 10 s of closing its window"; fi
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

[ "$(pref StateLevel1)" = 2 ] || fail "StateLevel1 is '$(pref StateLevel1)', expected 2"
[ "$(pref StateLevel2)" = 1 ] || fail "StateLevel2 is '$(pref StateLevel2)', expected 1"
grep -h 'first frame' "$WORK/game.log" >&2 || true
say "passed: StateLevel1 = 2, StateLevel2 = 1"
