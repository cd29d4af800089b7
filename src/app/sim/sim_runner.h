#pragma once
// Runs a script on a headless world: the real engine and scenes, 1/60 s a frame.

#include <ostream>

#include "app/sim/sim_options.h"

namespace tracery::sim {

class SimRunner {
 public:
  // Exit statuses.
  static constexpr int kPassed = 0, kFailed = 1, kScriptError = 2;

  // Runs the script `options` names, printing to `out`; returns the exit status: 0 when every
  // expectation held, 1 at the first that failed, 2 at a script error.
  static int run(const SimOptions& options, std::ostream& out);
};

}  // namespace tracery::sim
