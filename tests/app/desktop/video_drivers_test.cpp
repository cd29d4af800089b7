#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/video_drivers.h"

namespace tracery {
namespace {

// Only drivers that show a window are tried, so with no display SDL fails instead of running
// the game offscreen; Wayland only where libwayland can find its socket.
TEST(WindowVideoDrivers, KeepsTheDriversThatShowAWindow) {
  const std::vector<std::string> debian{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  struct Case {
    const char* name;
    std::vector<std::string> compiled;
    DisplayEnvironment env;
    std::string want;
  };
  const Case cases[] = {
      {"a desktop session", debian, {nullptr, "wayland-0", "/run/user/1000"}, "x11,wayland,KMSDRM"},
      {"a runtime folder alone reaches wayland-0", debian, {nullptr, nullptr, "/run/user/1000"}, "x11,wayland,KMSDRM"},
      {"no session at all: wayland cannot be found", debian, {nullptr, nullptr, nullptr}, "x11,KMSDRM"},
      {"an empty runtime folder is none", debian, {nullptr, "wayland-0", ""}, "x11,KMSDRM"},
      {"an absolute socket path needs no runtime folder", debian, {nullptr, "/tmp/wl-0", nullptr}, "x11,wayland,KMSDRM"},
      {"a socket handed over", debian, {"5", nullptr, nullptr}, "x11,wayland,KMSDRM"},
      {"nothing that shows a window", {"offscreen", "dummy"}, {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(windowVideoDrivers(c.compiled, c.env), c.want) << c.name;
}

}  // namespace
}  // namespace tracery
