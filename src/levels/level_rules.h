#pragma once
// The rules every catalogue record obeys, as checks that name what they find.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levels/level_graph.h"

namespace tracery {

// One broken rule: the level number (1-based), the rule (1 to 7; kArrowRule for an arrow that
// cannot be read; 0 for the catalogue as a whole: its size and the fixed records) and a message
// that names the level, the rule and the offending entries.
struct RuleViolation {
  int level = 0;
  int rule = 0;
  std::string message;
};

// Checks one record against the seven rules; empty when it obeys them all.
std::vector<RuleViolation> checkLevel(const LevelRecord& record, int levelNumber);

// A violation's message from its rule on ("rule 5: ..."), for texts that speak of a figure
// rather than a numbered level; the whole message when it names no rule.
std::string_view ruleWords(const RuleViolation& violation);

// The catalogue's readability rule for arrows, checked beside the seven: a one-way line's arrow
// sits at its midpoint, and no other line of the level passes within kArrowClearance of it.
inline constexpr int kArrowRule = 8;
inline constexpr double kArrowClearance = 16;

// Whether line `line`'s midpoint lies at least kArrowClearance from every other line of `level`
// (whatever its kind: the generator asks before it makes a line one-way). Lines whose ends are
// not points of the level take no part.
bool arrowSpotClear(const LevelGraph& level, std::size_t line);

// Every one-way line of a record whose arrow another line crowds; empty when all read.
std::vector<RuleViolation> checkArrows(const LevelRecord& record, int levelNumber);

// A record whose contents are fixed by design, with its level number.
struct GivenRecord {
  int level = 0;
  LevelRecord record;
};

// The seven fixed records (levels 1, 2, 3, 19, 41, 61, 108), held apart from the catalogue
// data so that the catalogue can be checked against them.
std::span<const GivenRecord> givenRecords();

// Checks a whole catalogue: 120 records, every record against the rules and the arrow rule,
// and the fixed records entry for entry (lengths included).
std::vector<RuleViolation> checkCatalogue(std::span<const LevelRecord> levels);

}  // namespace tracery
