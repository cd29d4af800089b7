#pragma once
// Things a later part of the runner does around the script, registered like commands:
//
//   const SimHookRegistrar kAdsNetwork{SimHooks::Phase::Start, [](SimContext& ctx) { ... }};
//
// Start runs after the world is made and before the first line (pick the advertising network
// from ctx.options().ads, subscribe to events and print them with ctx.print). AfterFrame runs
// after every frame the runner makes. Finish runs after the last line or the first failure,
// while the world still exists (stop threads, detach printers).

#include <functional>

namespace tracery::sim {

class SimContext;

class SimHooks {
 public:
  enum class Phase { Start, AfterFrame, Finish };
  using Hook = std::function<void(SimContext&)>;

  // Adds a hook to run at `phase`, after those added before it.
  static void add(Phase phase, Hook hook);
  // Runs the hooks of `phase` in order.
  static void run(Phase phase, SimContext& context);
};

// Registers a hook during static initialisation.
struct SimHookRegistrar {
  SimHookRegistrar(SimHooks::Phase phase, SimHooks::Hook hook) { SimHooks::add(phase, std::move(hook)); }
};

}  // namespace tracery::sim
