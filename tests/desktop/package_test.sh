#!/usr/bin/env bash
# The desktop package end to end on this machine: builds the .deb (./tracery package), checks it
# with lintian (no errors), its AppStream metadata and desktop entry with their validators,
# installs it with apt, starts the installed `tracery` from PATH under Xvfb in an empty home and
# folder (so it finds its font and data without the source tree), checks the window's title,
# that the main menu draws, and that progress lands in SDL's per-user data folder, resets that
# progress as a player would (`tracery --reset-progress`, answering yes), and removes the
# package. Concurrent runs on one machine take turns (the install and removal are the machine's).
#
# usage: tests/desktop/package_test.sh   (as root, or with sudo for apt)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"

say() { printf 'package test: %s\n' "$*" >&2; }
fail() { say "FAIL: $*"; [ -s "${WORK:-/nonexistent}/game.log" ] && sed 's/^/  game: /' "$WORK/game.log" >&2; exit 1; }

for tool in Xvfb xdotool cc lintian appstreamcli desktop-file-validate sqlite3 flock; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo)

DEB="$(./tracery package)" || fail "the package did not build"
DEB="$ROOT/$DEB"
say "built $DEB"

source tests/desktop/xvfb_session.sh
INSTALLED=""
# apt-get with its output kept in the work folder, shown when it fails.
apt() {
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@" >"$WORK/apt.log" 2>&1 ||
    { cat "$WORK/apt.log" >&2; return 1; }
}
cleanup() {
  [ -z "$INSTALLED" ] || apt remove tracery || true
  xvfb_session_cleanup
}
trap cleanup EXIT

# Lintian: warnings are shown, errors fail.
lintian --fail-on error "$DEB" >"$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log" >&2; fail "lintian reports errors"; }
grep -E '^[EW]: ' "$WORK/lintian.log" >&2 || true
mkdir "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
appstreamcli validate --no-net "$WORK/unpacked/usr/share/metainfo/io.github.tracery.Tracery.metainfo.xml" >/dev/null ||
  fail "the AppStream metadata does not validate"
desktop-file-validate "$WORK/unpacked/usr/share/applications/tracery.desktop" >&2 || fail "the desktop entry does not validate"

cc -O2 -o "$WORK/close_window" tests/desktop/close_window.c -lX11 || fail "cannot build the close helper"
cc -O2 -o "$WORK/window_ink" tests/desktop/window_ink.c -lX11 || fail "cannot build the pixel reader"

# The machine's package state is shared: one run at a time installs, plays and removes.
exec 9>/tmp/tracery-package-test.lock
flock 9
apt install "$DEB" || fail "apt-get cannot install the package"
INSTALLED=1

# A player's session: an empty home, a folder away from the source tree, the PATH of a login.
PLAYER_HOME="$WORK/home"
mkdir -p "$PLAYER_HOME" "$WORK/elsewhere"
cd "$WORK/elsewhere"
xvfb_session_start 191 240
player() { env -i HOME="$PLAYER_HOME" DISPLAY="$DISPLAY" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$@"; }
[ "$(player sh -c 'command -v tracery')" = /usr/games/tracery ] || fail "tracery is not on the PATH of a login"

player tracery --timing --verbose >"$WORK/game.log" 2>&1 &
GAME_PID=$!
WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Tracery$' | head -n 1)" || true
[ -n "$WINDOW" ] || fail "no window named Tracery appeared"
for _ in $(seq 100); do
  grep -qx 'scene: MainMenu' "$WORK/game.log" && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early"
  sleep 0.1
done
grep -qx 'scene: MainMenu' "$WORK/game.log" || fail "the main menu did not load"
sleep 0.5
ink="$("$WORK/window_ink" "$WINDOW")" || fail "cannot read the window"
awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01) }' || fail "the main menu shows nothing (ink $ink)"
grep -q 'cannot open font' "$WORK/game.log" && fail "the installed game did not find its font"
say "window 'Tracery' shows the main menu (ink $ink)"

"$WORK/close_window" "$WINDOW" || fail "cannot ask the window to close"
status=0
timeout 10 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not quit within 10 s of closing its window"
wait "$GAME_PID" || status=$?
GAME_PID=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

PREFS="$PLAYER_HOME/.local/share/tracery/Tracery/prefs.db"
[ "$(sqlite3 -readonly "$PREFS" "SELECT value FROM preferences WHERE key = 'StateLevel1'")" = 1 ] ||
  fail "no progress in SDL's per-user data folder ($PREFS)"

echo y | player tracery --reset-progress >"$WORK/reset.log" 2>&1 || { cat "$WORK/reset.log" >&2; fail "the reset failed"; }
backups=("$PREFS".bak-*)
[ -f "${backups[0]}" ] || fail "the reset kept no copy"
[ "$(sqlite3 -readonly "${backups[0]}" "SELECT value FROM preferences WHERE key = 'StateLevel1'")" = 1 ] ||
  fail "the copy does not hold the progress"
[ "$(sqlite3 -readonly "$PREFS" "SELECT count(*) FROM preferences")" = 0 ] || fail "the progress was not cleared"
say "progress reset, copy in ${backups[0]##*/}"

apt remove tracery || fail "apt-get cannot remove the package"
INSTALLED=""
[ ! -e /usr/games/tracery ] || fail "/usr/games/tracery is still there after removal"
say "passed: installed, played, reset, removed; lintian has no errors"
