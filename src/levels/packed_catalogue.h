#pragma once
// The catalogue's compact form: small integers in byte planes, compiled in, and expanded once
// into the records the game reads.
//
// Planes, each in catalogue order (level by level, entry by entry):
//   counts      two bytes per level: its number of points, then its number of lines
//   xs          one byte per point: the coordinate on the 5-unit design grid (byte * 5), or
//               kExactCoordinate, which takes the next value of `exact` instead
//   ys          one byte per point: the grid step of y after the previous grid y of the same
//               level (0 before the first), modulo 255, or kExactCoordinate as for xs; levels
//               list their points row by row, so most bytes are 0 or a small step down
//   exact       the coordinates off that grid, in the order their points come (x before y)
//   lineStarts  one byte per line: its lower point minus the previous line's lower point in
//               the same level (the first line's minus 0), modulo 256
//   lineEnds    one byte per line: higher point - lower point in bits 0-4, bit 5 set when the
//               line runs from its higher point to its lower one, kind - 1 in bits 6-7
// A line of kind 1 expands to the entry (a, b), any other to (a, b, kind). Points and lines
// are limited to 32 points a level and kinds 1 to 4, which the packer checks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "levels/level_graph.h"
#include "levels/level_record.h"

namespace tracery {

struct PackedCatalogue {
  // The coordinate byte that defers to the next exact value.
  static constexpr std::uint8_t kExactCoordinate = 255;
  // Design units per step of a coordinate byte.
  static constexpr int kGrid = 5;
  // Most points a level may have: a line's higher point minus its lower fits below this.
  static constexpr int kMaxPoints = 32;
  // Grid steps a y byte counts modulo (every step but the escape byte).
  static constexpr int kYSteps = 255;

  std::span<const std::uint8_t> counts;
  std::span<const std::uint8_t> xs;
  std::span<const std::uint8_t> ys;
  std::span<const std::int16_t> exact;
  std::span<const std::uint8_t> lineStarts;
  std::span<const std::uint8_t> lineEnds;

  // Number of levels.
  constexpr std::size_t levels() const { return counts.size() / 2; }
  // A line's lower point from its start byte and the previous line's lower point.
  static constexpr int lineLow(std::uint8_t start, int previousLow) { return (previousLow + start) & 0xff; }
  // A line's higher point from its end byte and its lower point.
  static constexpr int lineHigh(std::uint8_t end, int low) { return low + (end & (kMaxPoints - 1)); }
  // Whether a line runs from its higher point to its lower one (a is the higher).
  static constexpr bool lineReversed(std::uint8_t end) { return (end & kMaxPoints) != 0; }
  // A line's kind from its end byte.
  static constexpr int lineKind(std::uint8_t end) { return 1 + (end >> 6); }

  // Whether the planes agree with each other: every plane exactly as long as the counts say,
  // one exact value per escape, every line's points inside its level. Expansion reads only
  // well-formed planes (the compiled-in table is checked at compile time).
  constexpr bool wellFormed() const {
    if (counts.size() % 2 != 0) return false;
    std::size_t point = 0, line = 0, exactUsed = 0;
    for (std::size_t i = 0; i < levels(); ++i) {
      const int points = counts[2 * i], lines = counts[2 * i + 1];
      const std::size_t pointsEnd = point + static_cast<std::size_t>(points);
      const std::size_t linesEnd = line + static_cast<std::size_t>(lines);
      if (points > kMaxPoints || pointsEnd > xs.size() || pointsEnd > ys.size()) return false;
      if (linesEnd > lineStarts.size() || linesEnd > lineEnds.size()) return false;
      for (int k = 0; k < points; ++k, ++point) {
        exactUsed += (xs[point] == kExactCoordinate) + (ys[point] == kExactCoordinate);
      }
      int low = 0;
      for (int k = 0; k < lines; ++k, ++line) {
        low = lineLow(lineStarts[line], low);
        if (lineHigh(lineEnds[line], low) >= points) return false;
      }
    }
    return point == xs.size() && point == ys.size() && line == lineStarts.size() && line == lineEnds.size() &&
           exactUsed == exact.size();
  }
};

// Planes that own their bytes: what the packer makes and the level generator writes out.
struct PackedPlanes {
  std::vector<std::uint8_t> counts, xs, ys, lineStarts, lineEnds;
  std::vector<std::int16_t> exact;

  // The planes as the expansion reads them (views of this object's vectors).
  PackedCatalogue view() const { return {counts, xs, ys, exact, lineStarts, lineEnds}; }
};

// The compact form of these levels, or nothing when one does not fit it: a coordinate that is
// not a whole number from -32768 to 32767, more than 32 points or 255 lines, a kind outside
// 1 to 4, a line's point outside its level.
std::optional<PackedPlanes> packCatalogue(std::span<const LevelGraph> levels);

// The records of well-formed planes, expanded into numbers this object owns; the records view
// them, so it is neither copied nor moved.
class ExpandedCatalogue {
 public:
  explicit ExpandedCatalogue(const PackedCatalogue& packed);
  ExpandedCatalogue(const ExpandedCatalogue&) = delete;
  ExpandedCatalogue& operator=(const ExpandedCatalogue&) = delete;

  // The records in catalogue order.
  std::span<const LevelRecord> records() const { return records_; }

 private:
  std::unique_ptr<float[]> numbers_;
  std::vector<LevelEntry> entries_;
  std::vector<LevelRecord> records_;
};

}  // namespace tracery
