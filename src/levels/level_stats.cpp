/*
 * Measures a catalogue in pages of 20 levels and sets the result against a fixed table.
 * computeStats turns each record into a graph and adds it to both its page and the running total
 * through the same addLevel. compareStats lists the differences between two such results, and
 * formatStats writes one as a Markdown table with a closing summary. Nothing is kept between
 * calls: a CatalogueStats value carries everything from one step to the next.
 */
#include "levels/level_stats.h"

#include <algorithm>
#include <cstdio>

#include "levels/level_graph.h"
#include "levels/level_solver.h"

namespace tracery {

namespace {

constexpr int kLevelsPerPage = 20;

// `first` makes the value replace min and max, because a fresh Spread holds 0 and a minimum taken
// against that would stay 0.
void addTo(Spread& s, int v, bool first) {
  s.min = first ? v : std::min(s.min, v);
  s.max = first ? v : std::max(s.max, v);
  s.total += v;
}

// Adds one level's figures to a page (or to the totals).
void addLevel(PageStats& page, const LevelGraph& g, bool first) {
  int steps = 0;
  // One flag per kind 2, 3 and 4, so a level with five lines of kind 2 adds five to linesByKind
  // but only one to levelsUsingKind.
  std::array<bool, 3> uses{};
  for (const GraphLine& l : g.lines) {
    steps += passesNeeded(l.kind);
    if (l.kind >= 1 && l.kind <= 4) ++page.linesByKind[static_cast<std::size_t>(l.kind - 1)];
    if (l.kind >= 2 && l.kind <= 4) uses[static_cast<std::size_t>(l.kind - 2)] = true;
  }
  for (std::size_t k = 0; k < 3; ++k) page.levelsUsingKind[k] += uses[k];
  addTo(page.points, static_cast<int>(g.points.size()), first);
  addTo(page.lines, static_cast<int>(g.lines.size()), first);
  addTo(page.steps, steps, first);
  const std::size_t starts = validStarts(g).size();
  // The order decides overlaps: a level of two points that can start from both counts as every
  // point, not as two starts. Requiring more than zero keeps a level with no points and no starts
  // out of this group.
  if (starts > 0 && starts == g.points.size()) ++page.starts[0];
  else if (starts == 2) ++page.starts[1];
  else if (starts == 1) ++page.starts[2];
  else ++page.otherStarts;
}

// Leaves otherStarts at 0, so an expected row says that its levels all fall in the three start
// groups.
PageStats row(int first, int last, Spread points, Spread lines, Spread steps, std::array<int, 4> kinds,
              std::array<int, 3> using_, std::array<int, 3> starts) {
  return PageStats{first, last, points, lines, steps, kinds, using_, starts, 0};
}

// Thousands separated by commas, as the page table writes them ("1,316").
std::string grouped(int v) {
  const std::string digits = std::to_string(v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t rest = digits.size() - i;
    // A comma goes in where the digits left are a multiple of three: 1316 gets one before the 3.
    // The sign check keeps -123456 from becoming -,123,456.
    if (i > 0 && digits[i - 1] != '-' && rest % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string spreadText(const Spread& s, int levels) {
  char buf[64];
  // With no levels the mean is written as 0.0 instead of dividing by zero; a total of 152 over 20
  // levels gives 7.6.
  std::snprintf(buf, sizeof buf, "%d\u2013%d, mean %.1f", s.min, s.max, levels > 0 ? double(s.total) / levels : 0.0);
  return buf;
}

template <std::size_t N>
std::string slashed(const std::array<int, N>& v) {
  std::string s;
  for (std::size_t i = 0; i < N; ++i) s += (i ? " / " : "") + std::to_string(v[i]);
  return s;
}

}  // namespace

CatalogueStats computeStats(std::span<const LevelRecord> levels) {
  CatalogueStats stats;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelGraph g = toGraph(levels[i]);
    // True at index 0, so a page exists before back() is first used.
    const bool firstOfPage = i % kLevelsPerPage == 0;
    if (firstOfPage) {
      PageStats page;
      page.firstLevel = static_cast<int>(i) + 1;
      stats.pages.push_back(page);
    }
    // Moved on with every level, so a short last page ends correctly: 25 levels give pages 1 to 20
    // and 21 to 25.
    stats.pages.back().lastLevel = static_cast<int>(i) + 1;
    addLevel(stats.pages.back(), g, firstOfPage);
    addLevel(stats.total, g, i == 0);
  }
  if (!levels.empty()) {
    stats.total.firstLevel = 1;
    stats.total.lastLevel = static_cast<int>(levels.size());
  }
  return stats;
}

CatalogueStats expectedStats() {
  CatalogueStats s;
  s.pages = {
      row(1, 20, {3, 14, 152}, {3, 20, 226}, {3, 20, 228}, {224, 2, 0, 0}, {1, 0, 0}, {4, 16, 0}),
      row(21, 40, {4, 16, 184}, {6, 20, 275}, {7, 26, 320}, {230, 45, 0, 0}, {20, 0, 0}, {0, 20, 0}),
      row(41, 60, {4, 24, 236}, {5, 32, 370}, {5, 35, 422}, {254, 52, 64, 0}, {18, 20, 0}, {1, 14, 5}),
      row(61, 80, {3, 21, 226}, {3, 32, 397}, {4, 38, 464}, {294, 26, 36, 41}, {11, 15, 20}, {3, 10, 7}),
      row(81, 100, {7, 17, 216}, {12, 26, 393}, {17, 39, 536}, {226, 88, 24, 55}, {18, 10, 18}, {5, 12, 3}),
      row(101, 120, {9, 30, 302}, {14, 40, 498}, {16, 53, 644}, {315, 100, 37, 46}, {16, 15, 18}, {4, 7, 9}),
  };
  // The totals are written out, not summed from the rows, so a changed row must be carried over
  // here: points 152 + 184 + 236 + 226 + 216 + 302 make 1316.
  s.total = row(1, 120, {3, 30, 1316}, {3, 40, 2159}, {3, 53, 2614}, {1543, 313, 161, 142}, {84, 60, 56},
                {17, 79, 24});
  return s;
}

std::vector<std::string> compareStats(const CatalogueStats& actual, const CatalogueStats& expected) {
  std::vector<std::string> out;
  auto figure = [&out](const std::string& where, const char* what, int have, int want) {
    if (have != want) out.push_back(where + " " + what + ": " + std::to_string(have) + ", expected " + std::to_string(want));
  };
  auto page = [&figure](const std::string& where, const PageStats& a, const PageStats& e) {
    figure(where, "first level", a.firstLevel, e.firstLevel);
    figure(where, "last level", a.lastLevel, e.lastLevel);
    // Pointers to members let one loop compare the same Spread on both sides.
    const std::pair<const char*, const Spread PageStats::*> spreads[] = {
        {"points", &PageStats::points}, {"lines", &PageStats::lines}, {"steps", &PageStats::steps}};
    for (const auto& [name, member] : spreads) {
      figure(where, (std::string(name) + " min").c_str(), (a.*member).min, (e.*member).min);
      figure(where, (std::string(name) + " max").c_str(), (a.*member).max, (e.*member).max);
      figure(where, (std::string(name) + " total").c_str(), (a.*member).total, (e.*member).total);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      figure(where, ("lines of kind " + std::to_string(k + 1)).c_str(), a.linesByKind[k], e.linesByKind[k]);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      // Index 0 is kind 2 here, but kind 1 in the loop above.
      figure(where, ("levels using kind " + std::to_string(k + 2)).c_str(), a.levelsUsingKind[k], e.levelsUsingKind[k]);
    }
    const char* startNames[] = {"levels starting anywhere", "levels with two starts", "levels with one start"};
    for (std::size_t k = 0; k < 3; ++k) figure(where, startNames[k], a.starts[k], e.starts[k]);
    figure(where, "levels with another number of starts", a.otherStarts, e.otherStarts);
  };
  figure("catalogue", "pages", static_cast<int>(actual.pages.size()), static_cast<int>(expected.pages.size()));
  // Stops at the shorter list, so neither side is read past its end; a differing page count is
  // already reported above.
  for (std::size_t p = 0; p < std::min(actual.pages.size(), expected.pages.size()); ++p) {
    page("page " + std::to_string(p), actual.pages[p], expected.pages[p]);
  }
  page("total", actual.total, expected.total);
  return out;
}

std::string formatStats(const CatalogueStats& stats) {
  std::string out =
      "| Page | Levels | Points | Lines | Traversal steps | Lines of kind 1 / 2 / 3 / 4 | Levels using kind 2 / 3 / 4 "
      "| Valid starts: every point / two / one |\n"
      "|---|---|---|---|---|---|---|---|\n";
  for (std::size_t p = 0; p < stats.pages.size(); ++p) {
    const PageStats& s = stats.pages[p];
    // Both ends are inclusive: levels 21 to 40 make 20.
    const int levels = s.lastLevel - s.firstLevel + 1;
    out += "| " + std::to_string(p) + " | " + std::to_string(s.firstLevel) + "\u2013" + std::to_string(s.lastLevel) +
           " | " + spreadText(s.points, levels) + " | " + spreadText(s.lines, levels) + " | " +
           spreadText(s.steps, levels) + " | " + slashed(s.linesByKind) + " | " + slashed(s.levelsUsingKind) + " | " +
           slashed(s.starts) + (s.otherStarts ? " (+" + std::to_string(s.otherStarts) + " with none or another number)" : "") +
           " |\n";
  }
  const PageStats& t = stats.total;
  // Only the sums of the total's spreads are written, not their minima and maxima.
  out += "\nIn all, the catalogue has " + grouped(t.points.total) + " points and " + grouped(t.lines.total) +
         " lines (" + grouped(t.linesByKind[0]) + " of kind 1, " + grouped(t.linesByKind[1]) + " of kind 2, " +
         grouped(t.linesByKind[2]) + " of kind 3, " + grouped(t.linesByKind[3]) + " of kind 4), which take " +
         grouped(t.steps.total) + " traversal steps.\n";
  out += "Levels using kind 2 / 3 / 4: " + slashed(t.levelsUsingKind) +
         ". Valid starts, every point / two / one: " + slashed(t.starts) +
         (t.otherStarts ? "; " + std::to_string(t.otherStarts) + " levels with none or another number" : "") + ".\n";
  return out;
}

}  // namespace tracery
