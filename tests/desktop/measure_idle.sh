#!/usr/bin/env bash
# Measures the desktop game on a virtual display: time to its first frame (as the game reports
# it with --timing), CPU while level 1 sits idle for 10 s, and resident memory.
#
# usage: tests/desktop/measure_idle.sh [GAME COMMAND ...]   (default: build/release's game)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
GAME=("$@")
[ ${#GAME[@]} -gt 0 ] || GAME=(build/release/src/app/tracery_desktop)

source tests/desktop/xvfb_session.sh
xvfb_session_start 141 190

"${GAME[@]}" --prefs "$WORK/prefs.db" --timing --verbose >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tracery$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
until grep -qx 'scene: MainMenu' "$WORK/game.log"; do sleep 0.05; done
sleep 0.3
s=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 480; if (h / 800 < s) s = h / 800; print s }')
read -r px py <<<"$(awk -v s="$s" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" \
  'BEGIN { printf "%d %d", x + (w - 480 * s) / 2 + 240 * s, y + (h - 800 * s) / 2 + 330 * s }')"
xdotool mousemove "$px" "$py" click 1  # Play
until grep -qx 'scene: GameScene' "$WORK/game.log"; do sleep 0.05; done
sleep 2

ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
t0=$(ticks); s0=$(date +%s.%N)
sleep 10
t1=$(ticks); s1=$(date +%s.%N)
grep -h 'first frame' "$WORK/game.log"
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "idle level scene: %.2f%% of one core over %.1f s\n", 100 * (b - a) / hz / (e - s), e - s }'
grep -E 'VmRSS|VmHWM' "/proc/$GAME_PID/status" | tr -s ' \t' ' '
kill -TERM "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=""
grep -h 'frames run' "$WORK/game.log"
