#pragma once
// The rules every catalogue record obeys, as checks that name what they find.

#include <span>
#include <string>
#include <vector>

#include "levels/level_graph.h"

namespace tracery {

// One broken rule: the level number (1-based), the rule (1 to 7, or 0 for the catalogue as a
// whole: its size and the fixed records) and a message that names the level, the rule and the
// offending entries.
struct RuleViolation {
  int level = 0;
  int rule = 0;
  std::string message;
};

// Checks one record against the seven rules; empty when it obeys them all.
std::vector<RuleViolation> checkLevel(const LevelRecord& record, int levelNumber);

// A record whose contents are fixed by design, with its level number.
struct GivenRecord {
  int level = 0;
  LevelRecord record;
};

// The seven fixed records (levels 1, 2, 3, 19, 41, 61, 108), held apart from the catalogue
// data so that the catalogue can be checked against them.
std::span<const GivenRecord> givenRecords();

// Checks a whole catalogue: 120 records, every record against the rules, and the fixed
// records entry for entry (lengths included).
std::vector<RuleViolation> checkCatalogue(std::span<const LevelRecord> levels);

}  // namespace tracery
