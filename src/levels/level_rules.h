#pragma once
// The rules every catalogue record obeys, as checks that name what they find.

#include <string>
#include <vector>

#include "levels/level_graph.h"

namespace tracery {

// One broken rule: the level number (1-based), the rule (1 to 7) and a message that names
// the level, the rule and the offending entries.
struct RuleViolation {
  int level = 0;
  int rule = 0;
  std::string message;
};

// Checks one record against the seven rules; empty when it obeys them all.
std::vector<RuleViolation> checkLevel(const LevelRecord& record, int levelNumber);

}  // namespace tracery
