// Commands that run the world: scene, frames, wait, dump.

#include <cmath>

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"
#include "app/sim/world_dump.h"
#include "platform/scene_registry.h"
#include "platform/world.h"

namespace tracery::sim {
namespace {

// Bounds that keep a mistyped number from running for hours.
constexpr int kMaxFrames = 1'000'000;
constexpr double kMaxWaitSeconds = 3600;

const SimCommandRegistrar kScene{{"scene", "scene NAME", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "scene NAME");
  const std::string& name = args.text(0, "NAME");
  if (!platform::SceneRegistry::scene(name)) ctx.error("unknown scene '" + name + "'");
  ctx.world().loadScene(name);
  ctx.frames(1);  // the load happens at the end of this frame
  ctx.frames(1);  // the scene's components start at the beginning of this one
}}};

const SimCommandRegistrar kFrames{{"frames", "frames N", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "frames N");
  ctx.frames(args.integer(0, "N", 0, kMaxFrames));
}}};

const SimCommandRegistrar kWait{{"wait", "wait SECONDS", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "wait SECONDS");
  const double seconds = args.number(0, "SECONDS", 0, kMaxWaitSeconds);
  // Frames covering that much game time (the same count as HeadlessWorld::wait).
  ctx.frames(static_cast<int>(std::ceil(seconds / platform::HeadlessWorld::kFrame - 1e-6)));
}}};

const SimCommandRegistrar kDump{{"dump", "dump", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(0, 0, "dump");
  ctx.print("dump " + WorldDump::json(ctx.world()));
}}};

}  // namespace
}  // namespace tracery::sim
