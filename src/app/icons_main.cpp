// The desktop's icons, drawn at build time by the game's own canvas offscreen (as the page's
// icons are drawn by its web canvas):
//   tracery_icons FOLDER SIZE...    writes FOLDER/SIZExSIZE/apps/tracery.png for each SIZE
// The folder is a hicolor icon theme's root (what `cmake --install` puts under
// share/icons/hicolor). Prints nothing on success; a failure is one line on stderr, exit 1.

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/backends/sdl/offscreen.h"
#include "platform/frame_fit.h"
#include "scenes/shapes.h"

namespace {

constexpr int kSmallest = 16, kLargest = 1024;

int fail(const std::string& why) {
  std::fprintf(stderr, "tracery_icons: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fail("usage: tracery_icons FOLDER SIZE...");
  const std::filesystem::path folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < kSmallest || size > kLargest) {
      return fail("a size is a whole number of pixels from 16 to 1024, not '" + std::string(text) + "'");
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path out = folder / name / "apps" / "tracery.png";
    try {
      std::filesystem::create_directories(out.parent_path());
      // On a square surface the frame's height fills the side: that many world units across.
      tracery::platform::OffscreenTarget target(size, size);
      target.canvas().setClipToFrame(false);
      tracery::drawAppIcon(target.canvas(), tracery::platform::kFrameHeight);
      std::string why;
      if (!target.writePng(out.string(), &why)) return fail(why);
    } catch (const std::exception& e) {
      return fail(out.string() + ": " + e.what());
    }
  }
  return 0;
}
