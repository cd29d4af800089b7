#pragma once
// How the level tables' floats become indices and kinds: one rule for the board that builds
// a level and for the rules, stats and solver that read its figure.

namespace tracery {

// A level-table value used as an index or a kind: truncated towards zero (2.9 is 2, -2.9 is
// -2). Values that no int holds (NaN, infinities, anything outside [-2^31, 2^31)) read as -1,
// which is neither an index nor a kind, so a damaged entry never turns into a valid one.
int truncateToInt(float value);

}  // namespace tracery
