#pragma once
// The level record: two tables of 32-bit floats.

#include <array>
#include <cstddef>
#include <span>

namespace tracery {

// One table entry: a point (x, y) or a line (a, b) / (a, b, kind). Its length is data.
using LevelEntry = std::span<const float>;

// An ordered table of entries.
using LevelTable = std::span<const LevelEntry>;

// One level: the point table and the line table, in that order. A record is a view of numbers
// that never change; copying it copies two spans, never the numbers.
struct LevelRecord {
  std::array<LevelTable, 2> tables;

  // Number of tables (always 2).
  static constexpr std::size_t size() { return 2; }
  // Table by position: 0 the point table, 1 the line table.
  constexpr const LevelTable& operator[](std::size_t i) const { return tables[i]; }
  // The point table: entry i is point i, (x, y) in design units.
  constexpr const LevelTable& points() const { return tables[0]; }
  // The line table: (a, b) or (a, b, kind), indices into the point table.
  constexpr const LevelTable& lines() const { return tables[1]; }
};

}  // namespace tracery
