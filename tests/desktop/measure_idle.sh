#!/usr/bin/env bash
# Measures the desktop game on a virtual display: time to its first frame (as the game reports
# it with --timing), then, while the main menu and then level 1 (after one press on its board)
# sit idle for SECONDS each (default 10), how often its main thread woke (context switches of
# that thread, as the kernel counts them) and how much of a core it used, and resident memory.
# --after N first leaves the main menu N seconds alone (an advert network that fails keeps
# retrying on its backoff schedule, whose waits reach their longest within the first minute).
#
# usage: tests/desktop/measure_idle.sh [--seconds N] [--after N] [GAME COMMAND ...]   (default: build/release's game)
#   e.g. tests/desktop/measure_idle.sh --seconds 60 --after 60 build/release/src/app/tracery --ad-fill 0
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
SECONDS_IDLE=10 SECONDS_BEFORE=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_IDLE="$2"; shift 2 ;;
    --after) SECONDS_BEFORE="$2"; shift 2 ;;
    *) break ;;
  esac
done
GAME=("$@")
[ ${#GAME[@]} -gt 0 ] || GAME=(build/release/src/app/tracery)

source tests/desktop/xvfb_session.sh
xvfb_session_start 141 190

"${GAME[@]}" --prefs "$WORK/prefs.db" --timing --verbose >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tracery$' | head -n 1)"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"

# CPU ticks of the whole process, and times its main thread went to sleep and woke again.
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
wakes() { awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$GAME_PID/task/$GAME_PID/status"; }

# Prints one line: what sat idle, wake-ups per second and share of a core over SECONDS_IDLE.
measure() {
  local t0 w0 s0 t1 w1 s1
  t0=$(ticks); w0=$(wakes); s0=$(date +%s.%N)
  sleep "$SECONDS_IDLE"
  t1=$(ticks); w1=$(wakes); s1=$(date +%s.%N)
  awk -v what="$1" -v t="$((t1 - t0))" -v w="$((w1 - w0))" -v s="$s0" -v e="$s1" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { d = e - s; printf "idle %s: %.2f wake-ups/s, %.2f%% of one core over %.1f s\n", what, w / d, 100 * t / hz / d, d }'
}

until grep -qx 'scene: MainMenu' "$WORK/game.log"; do sleep 0.05; done
sleep 1
grep -h 'first frame' "$WORK/game.log"
sleep "$SECONDS_BEFORE"
measure "main menu"

# Clicks the frame's design position (DX, DY) of 480 x 800 units, y down.
click() {
  local px py
  read -r px py <<<"$(screen_of "$1" "$2")"
  xdotool mousemove "$px" "$py" click 1
}
click 240 330  # Play
until grep -qx 'scene: GameScene' "$WORK/game.log"; do sleep 0.05; done
# A first press, inside level 1's triangle away from its lines, ends the lesson's hand (it
# moves every frame until a press) as a player who has started would.
click 240 470
sleep 1
measure "level 1"

grep -E 'VmRSS|VmHWM' "/proc/$GAME_PID/status" | tr -s ' \t' ' '
kill -TERM "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=""
grep -h 'frames run' "$WORK/game.log"
