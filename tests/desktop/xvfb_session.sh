# Sourced by the desktop scripts: a work folder and a virtual display of our own, both gone
# when the script exits (also the game, if the script started it into GAME_PID).
#
# usage: xvfb_session_start FIRST LAST   (display numbers to try); calls `fail` on errors
# when the sourcing script defines it, else exits. screen_of DX DY maps the game's frame into
# its window, once the script has the window's X Y WIDTH HEIGHT (xdotool getwindowgeometry).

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

# Screen position of a design point (480 x 800 frame, y down), letterboxed into the window
# above the banner's strip along its bottom edge (8 % of its height: HouseNetwork::kBannerHeight).
screen_of() {
  awk -v x="$1" -v y="$2" -v wx="$X" -v wy="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    h = h * (1 - 0.08)
    s = w / 480; if (h / 800 < s) s = h / 800
    left = (w - 480 * s) / 2; top = (h - 800 * s) / 2
    printf "%d %d", wx + left + x * s + 0.5, wy + top + y * s + 0.5 }'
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
