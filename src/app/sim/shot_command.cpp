// shot FILE.png [WIDTH HEIGHT]: the current frame, drawn by the desktop's canvas into an
// offscreen software renderer (no display needed), written as PNG; 960 x 1600 (twice the
// design frame) unless a size is given.

#include <memory>
#include <string>

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"
#include "platform/backends/sdl/offscreen.h"
#include "platform/draw_list.h"
#include "scenes/game_frame.h"

namespace tracery::sim {
namespace {

constexpr const char* kUsage = "shot FILE.png [WIDTH HEIGHT]";

// The target of the run's last shot, kept for the next one of the same size (fonts and
// rendered texts stay cached).
struct ShotTarget {
  std::unique_ptr<platform::OffscreenTarget> target;
};

bool endsWithPng(const std::string& path) {
  if (path.size() < 5) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return tail == ".png";
}

const SimCommandRegistrar kShot{{"shot", kUsage, [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 3, kUsage);
  if (args.size() == 2) ctx.error(std::string("give both WIDTH and HEIGHT: ") + kUsage);
  const std::string& path = args.text(0, "FILE.png");
  if (!endsWithPng(path)) ctx.error("shot writes PNG: the file name must end in .png, not '" + path + "'");
  int width = platform::OffscreenTarget::kDefaultWidth, height = platform::OffscreenTarget::kDefaultHeight;
  if (args.size() == 3) {
    width = args.integer(1, "WIDTH", 1, platform::OffscreenTarget::kMaxSide);
    height = args.integer(2, "HEIGHT", 1, platform::OffscreenTarget::kMaxSide);
  }

  ShotTarget& shot = ctx.state<ShotTarget>();
  if (!shot.target || shot.target->width() != width || shot.target->height() != height) {
    shot.target.reset();
    try {
      shot.target = std::make_unique<platform::OffscreenTarget>(width, height);
    } catch (const std::exception& e) {
      ctx.error(std::string("cannot draw offscreen: ") + e.what());
    }
  }
  platform::DrawList frame;
  GameFrame::record(ctx.world(), nullptr, frame);
  frame.replay(shot.target->canvas());
  if (const std::string& font = shot.target->canvas().fontError(); !font.empty()) ctx.print("shot: " + font);
  std::string why;
  if (!shot.target->writePng(path, &why)) ctx.error(why);
  ctx.print("shot: " + path + " (" + std::to_string(width) + " x " + std::to_string(height) + ")");
}}};

}  // namespace
}  // namespace tracery::sim
