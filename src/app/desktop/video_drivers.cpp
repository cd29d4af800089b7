/*
 * Captures three environment variables as pointers, then filters a driver list by them, keeping
 * the given order and joining the remaining names with commas.
 */
#include "app/desktop/video_drivers.h"

#include <cstdlib>

namespace tracery {

namespace {

bool set(const char* v) { return v != nullptr && *v != '\0'; }

}  // namespace

DisplayEnvironment DisplayEnvironment::current() {
  return {std::getenv("WAYLAND_SOCKET"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR")};
}

std::string windowVideoDrivers(const std::vector<std::string>& compiled, const DisplayEnvironment& env) {
  // A relative WAYLAND_DISPLAY such as wayland-0 is not enough alone: it is looked up inside
  // XDG_RUNTIME_DIR.
  const bool waylandReachable =
      set(env.waylandSocket) || (set(env.waylandDisplay) && env.waylandDisplay[0] == '/') || set(env.runtimeDir);
  std::string list;
  for (const std::string& name : compiled) {
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;  // draw nowhere
    if (name == "wayland" && !waylandReachable) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace tracery
