/*
 * Keeps one list of hooks per phase and runs a list in the order added; a hook that throws stops
 * the rest.
 */
#include "app/sim/sim_hooks.h"

#include <map>
#include <vector>

namespace tracery::sim {

namespace {
// The table is made on first call, so registrars in other source files can use it during static
// initialisation, whatever their order.
std::map<SimHooks::Phase, std::vector<SimHooks::Hook>>& hooks() {
  static std::map<SimHooks::Phase, std::vector<SimHooks::Hook>> table;
  return table;
}
}  // namespace

void SimHooks::add(Phase phase, Hook hook) { hooks()[phase].push_back(std::move(hook)); }

void SimHooks::run(Phase phase, SimContext& context) {
  for (auto& hook : hooks()[phase]) hook(context);
}

}  // namespace tracery::sim
