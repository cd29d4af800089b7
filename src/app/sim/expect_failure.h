#pragma once
// An expectation that did not hold: the run stops with "FAIL line N: <what>" and exit status 1.

#include <stdexcept>
#include <string>

namespace tracery::sim {

struct ExpectFailure : std::runtime_error {
  // `what` says what was expected and what was found.
  explicit ExpectFailure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tracery::sim
