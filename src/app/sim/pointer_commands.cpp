// Pointer commands: press, drag, release, tap, stroke. Each sample goes through the backend's
// pointer queue, as a finger's would, at the target's position projected through the main
// camera (or at a design position).

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"

namespace tracery::sim {
namespace {

constexpr int kDefaultDragFrames = 6;
constexpr int kMaxDragFrames = 100'000;

void pressAt(SimContext& ctx, platform::Vec2 screen) {
  if (ctx.pointer.down) ctx.error("the pointer is already down: release it first");
  ctx.headless().pointerDown(screen);
  ctx.pointer = {true, screen};
  ctx.frames(1);
}

// Moves the held pointer in a straight line to `to`, one sample a frame over `frames` frames.
void dragTo(SimContext& ctx, platform::Vec2 to, int frames) {
  if (!ctx.pointer.down) ctx.error("the pointer is up: press first");
  const platform::Vec2 from = ctx.pointer.screen;
  for (int k = 1; k <= frames; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(frames);
    const platform::Vec2 at = k == frames ? to : platform::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    ctx.headless().pointerMove(at);
    ctx.pointer.screen = at;
    ctx.frames(1);
  }
}

void releaseHere(SimContext& ctx) {
  if (!ctx.pointer.down) ctx.error("the pointer is up: nothing to release");
  ctx.headless().pointerUp(ctx.pointer.screen);
  ctx.pointer.down = false;
  ctx.frames(1);
}

platform::Vec2 screenOfTarget(SimContext& ctx, const CommandArgs& args, std::size_t& at) {
  return ctx.screenOf(ctx.target(args, at));
}

const SimCommandRegistrar kPress{{"press", "press TARGET", [](SimContext& ctx, const CommandArgs& args) {
  std::size_t at = 0;
  const platform::Vec2 s = screenOfTarget(ctx, args, at);
  args.requireCount(at, at, "press TARGET");
  pressAt(ctx, s);
}}};

const SimCommandRegistrar kDrag{{"drag", "drag TARGET [FRAMES]", [](SimContext& ctx, const CommandArgs& args) {
  std::size_t at = 0;
  const platform::Vec2 s = screenOfTarget(ctx, args, at);
  args.requireCount(at, at + 1, "drag TARGET [FRAMES]");
  const int frames = at < args.size() ? args.integer(at, "FRAMES", 1, kMaxDragFrames) : kDefaultDragFrames;
  dragTo(ctx, s, frames);
}}};

const SimCommandRegistrar kRelease{{"release", "release", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(0, 0, "release");
  releaseHere(ctx);
}}};

const SimCommandRegistrar kTap{{"tap", "tap TARGET", [](SimContext& ctx, const CommandArgs& args) {
  std::size_t at = 0;
  const platform::Vec2 s = screenOfTarget(ctx, args, at);
  args.requireCount(at, at, "tap TARGET");
  pressAt(ctx, s);
  releaseHere(ctx);
}}};

const SimCommandRegistrar kStroke{{"stroke", "stroke I J K ...", [](SimContext& ctx, const CommandArgs& args) {
  if (args.size() == 0) ctx.error("stroke needs point indices: usage: stroke I J K ...");
  // Resolve every point first, so a bad index stops the stroke before it starts.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) names.push_back("point" + std::to_string(args.integer(i, "a point index", 0, 1'000'000)));
  for (const std::string& name : names) TargetResolver::object(ctx.world(), name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Positions are read as the stroke reaches them: the board may move points meanwhile.
    Target t{&TargetResolver::object(ctx.world(), names[i]), {}, names[i]};
    if (i == 0) pressAt(ctx, ctx.screenOf(t));
    else dragTo(ctx, ctx.screenOf(t), kDefaultDragFrames);
  }
  releaseHere(ctx);
}}};

}  // namespace
}  // namespace tracery::sim
