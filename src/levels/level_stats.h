#pragma once
// Figures of the catalogue page by page: what the level-select pages hold and how the
// difficulty grows. Computed from the records; compared with the designed page table.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "levels/level_record.h"

namespace tracery {

// Smallest, largest and summed value over the levels of a page.
struct Spread {
  int min = 0;
  int max = 0;
  int total = 0;
  friend bool operator==(const Spread&, const Spread&) = default;
};

// The figures of one page (or of the whole catalogue).
struct PageStats {
  int firstLevel = 0;  // level numbers, 1-based
  int lastLevel = 0;
  Spread points;
  Spread lines;
  Spread steps;                         // traversal steps: lines plus lines of kinds 2 and 4
  std::array<int, 4> linesByKind{};     // kinds 1, 2, 3, 4
  std::array<int, 3> levelsUsingKind{}; // levels with at least one line of kind 2, 3, 4
  std::array<int, 3> starts{};          // levels whose valid starts are every point, two, one
  int otherStarts = 0;                  // levels with no valid start or another number
  friend bool operator==(const PageStats&, const PageStats&) = default;
};

// The page figures and the totals over all levels.
struct CatalogueStats {
  std::vector<PageStats> pages;  // 20 levels each, in order
  PageStats total;
};

// Computes the figures of a catalogue (pages of 20 levels; the last may be short).
CatalogueStats computeStats(std::span<const LevelRecord> levels);

// The page table the designed catalogue reproduces.
CatalogueStats expectedStats();

// Every figure that differs, one line each ("page 2 lines of kind 3: 60, expected 64").
std::vector<std::string> compareStats(const CatalogueStats& actual, const CatalogueStats& expected);

// The page table as text: one row per page, then the totals.
std::string formatStats(const CatalogueStats& stats);

}  // namespace tracery
