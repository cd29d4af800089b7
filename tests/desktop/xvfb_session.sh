# Sourced by the desktop scripts: a work folder and a virtual display of our own, both gone
# when the script exits (also the game, if the script started it into GAME_PID).
#
# usage: xvfb_session_start FIRST LAST   (display numbers to try); calls `fail` on errors
# when the sourcing script defines it, else exits.

WORK="$(mktemp -d)"
XVFB_PID="" GAME_PID=""
xvfb_session_cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap xvfb_session_cleanup EXIT

xvfb_session_fail() {
  if declare -F fail >/dev/null; then fail "$@"; else printf '%s\n' "$*" >&2; exit 1; fi
}

xvfb_session_start() {
  local n
  DISPLAY_NUMBER=""
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { DISPLAY_NUMBER=$n; break; }
  done
  [ -n "$DISPLAY_NUMBER" ] || xvfb_session_fail "no free display number"
  export DISPLAY=":$DISPLAY_NUMBER"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$DISPLAY_NUMBER" ] && xdotool getdisplaygeometry >/dev/null 2>&1 && break
    kill -0 "$XVFB_PID" 2>/dev/null || xvfb_session_fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
  done
  xdotool getdisplaygeometry >/dev/null 2>&1 || xvfb_session_fail "Xvfb did not answer"
}
