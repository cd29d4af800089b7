#pragma once
// Which of SDL's video drivers the desktop game may use: only those that put a window on a
// display. SDL would otherwise fall back to its offscreen driver with no display at all, and
// the game would run unseen, forever.

#include <string>
#include <vector>

namespace tracery {

// What the drivers' reach depends on: the session's environment variables (null when unset).
struct DisplayEnvironment {
  const char* waylandSocket = nullptr;   // WAYLAND_SOCKET
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* runtimeDir = nullptr;      // XDG_RUNTIME_DIR

  // The variables of this process.
  static DisplayEnvironment current();
};

// The drivers to try, best first, as an SDL_VIDEODRIVER list ("x11,wayland,KMSDRM"): those of
// `compiled` (SDL's order) that show a window, so not offscreen, dummy or evdev; Wayland only
// when its socket can be found (WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY, or
// XDG_RUNTIME_DIR set), as libwayland otherwise prints its own complaint before failing.
// Empty when none is left.
std::string windowVideoDrivers(const std::vector<std::string>& compiled, const DisplayEnvironment& env);

}  // namespace tracery
