// Pointer commands: press, drag, release, tap, stroke. Each sample goes through the backend's
// pointer queue, as a finger's would, at the target's position projected through the main
// camera (or at a design position). A command whose input loads a scene ends once the new
// scene's components have started, as `scene` does.

#include "app/sim/commands.h"
#include "app/sim/context.h"

namespace tracery::sim::commands {

namespace {

constexpr int kDefaultDragFrames = 6;
constexpr int kMaxDragFrames = 100'000;

void pressAt(Context& ctx, platform::Vec2 screen) {
  if (ctx.pointer.down) ctx.error("the pointer is already down: release it first");
  ctx.headless().pointerDown(screen);
  ctx.pointer = {true, screen};
  ctx.frames(1);
}

// Moves the held pointer in a straight line to `to`, one sample a frame over `frames` frames.
void dragTo(Context& ctx, platform::Vec2 to, int frames) {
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

void releaseHere(Context& ctx) {
  if (!ctx.pointer.down) ctx.error("the pointer is up: nothing to release");
  ctx.headless().pointerUp(ctx.pointer.screen);
  ctx.pointer.down = false;
  ctx.frames(1);
}

// The end of every input command: a scene loaded at the end of its last frame starts its
// components at the beginning of the next, so that the script sees the opened screen.
void settle(Context& ctx) {
  if (ctx.lastFrameLoadedScene()) ctx.frames(1);
}

}  // namespace

void press(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  const platform::Vec2 s = ctx.screenOf(ctx.target(args, at));
  args.requireCount(at, at);
  pressAt(ctx, s);
  settle(ctx);
}

void drag(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  const platform::Vec2 s = ctx.screenOf(ctx.target(args, at));
  args.requireCount(at, at + 1);
  const int frames = at < args.size() ? args.integer(at, "FRAMES", 1, kMaxDragFrames) : kDefaultDragFrames;
  dragTo(ctx, s, frames);
  settle(ctx);
}

void release(Context& ctx, const Arguments& args) {
  args.requireCount(0, 0);
  releaseHere(ctx);
  settle(ctx);
}

void tap(Context& ctx, const Arguments& args) {
  std::size_t at = 0;
  const platform::Vec2 s = ctx.screenOf(ctx.target(args, at));
  args.requireCount(at, at);
  pressAt(ctx, s);
  releaseHere(ctx);
  settle(ctx);
}

void stroke(Context& ctx, const Arguments& args) {
  if (args.size() == 0) ctx.error("stroke needs point indices: usage: " + args.usage());
  // Resolve every point first, so a bad index stops the stroke before it starts.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    names.push_back("point" + std::to_string(args.integer(i, "a point index", 0, 1'000'000)));
  }
  for (const std::string& name : names) ctx.object(name);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Positions are read as the stroke reaches them: the board may move points meanwhile.
    const Target t{&ctx.object(names[i]), {}, names[i]};
    if (i == 0) pressAt(ctx, ctx.screenOf(t));
    else dragTo(ctx, ctx.screenOf(t), kDefaultDragFrames);
  }
  releaseHere(ctx);
  settle(ctx);
}

}  // namespace tracery::sim::commands
