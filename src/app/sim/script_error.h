#pragma once
// A fault of the script itself (unknown command, bad target, bad number): the run stops
// with "ERROR line N: <reason>" and exit status 2.

#include <stdexcept>
#include <string>

namespace tracery::sim {

struct ScriptError : std::runtime_error {
  // A script error with `reason`; `line` is 0 when the runner should supply the current line.
  explicit ScriptError(const std::string& reason, int atLine = 0) : std::runtime_error(reason), line(atLine) {}
  int line;
};

}  // namespace tracery::sim
