// Designs the level catalogue and writes it as its packed data source.
//
//   tracery_level_generator [--seed N] [--out FILE] [--svg FILE]
//
// The seven fixed records stay as they are; the other 113 levels are drawn from the figure
// library and given kinds so that every page reproduces its designed figures exactly: totals
// and extremes of points, lines and steps, lines by kind, levels using each kind and the
// split of valid starts. Difficulty grows inside each page (levels sorted by steps).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "figures/design_level.h"
#include "figures/kind_assignment.h"
#include "figures/sketch.h"
#include "level_library.h"
#include "levels/level_graph.h"
#include "levels/level_rules.h"
#include "levels/packed_catalogue.h"

namespace tracery {
namespace {

// Turns the int indices used throughout into vector subscripts. There is no range check, so a
// negative index such as the unset -1 becomes a huge subscript; callers must rule it out first.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The designed page table.
struct PageSpec {
  // Points, lines and steps each have a smallest and a largest value for a single level and a
  // total over the page's 20 levels, the fixed records included.
  int pMin, pMax, pTotal;
  int lMin, lMax, lTotal;
  int sMin, sMax, sTotal;
  // Lines of kinds 1 to 4 over the whole page. They sum to lTotal, and as kinds 2 and 4 are passed
  // twice, lTotal plus those two gives sTotal: on the fourth page 294 + 26 + 36 + 41 = 397 lines
  // and 397 + 26 + 41 = 464 steps.
  int kinds[4];
  // How many levels hold at least one line of the kind. It can't exceed the number of such lines,
  // or designKinds rejects the page.
  int using_[3];  // levels using kinds 2, 3, 4
  // Levels by StartClass, in the enum's order. The three must add up to 20, because designKinds
  // deals exactly one class to each slot and gives up when some are left over.
  int starts[3];  // every point, two, one
};

// The rows must stay consistent among themselves: kinds sum to lTotal, starts sum to 20, and the
// extremes must be reachable by figures in the library. A change to one number usually needs a
// matching change in another, since exactFigures accepts no deviation in points or lines.
constexpr PageSpec kPages[6] = {
    {3, 14, 152, 3, 20, 226, 3, 20, 228, {224, 2, 0, 0}, {1, 0, 0}, {4, 16, 0}},
    {4, 16, 184, 6, 20, 275, 7, 26, 320, {230, 45, 0, 0}, {20, 0, 0}, {0, 20, 0}},
    {4, 24, 236, 5, 32, 370, 5, 35, 422, {254, 52, 64, 0}, {18, 20, 0}, {1, 14, 5}},
    {3, 21, 226, 3, 32, 397, 4, 38, 464, {294, 26, 36, 41}, {11, 15, 20}, {3, 10, 7}},
    {7, 17, 216, 12, 26, 393, 17, 39, 536, {226, 88, 24, 55}, {18, 10, 18}, {5, 12, 3}},
    {9, 30, 302, 14, 40, 498, 16, 53, 644, {315, 100, 37, 46}, {16, 15, 18}, {4, 7, 9}},
};

DesignLevel given(const std::string& name, std::vector<SketchPoint> pts, std::vector<DesignLine> lines) {
  return DesignLevel{name, std::move(pts), std::move(lines)};
}

// The seven records written out in full, by level index.
std::map<int, DesignLevel> givenLevels() {
  // Keys are zero-based slots, so 18 is level 19 and 107 is level 108. Each line is {a, b, kind},
  // and for kinds 3 and 4 the order matters: {1, 0, 3} runs from point 1 to point 0. These records
  // count towards their page's totals, so an edit here shifts what the designed levels of that
  // page must supply.
  std::map<int, DesignLevel> g;
  g[0] = given("triangle", {{80, 600}, {240, 160}, {400, 600}}, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}});
  g[1] = given("square", {{80, 600}, {80, 160}, {400, 160}, {400, 600}}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 1}});
  g[2] = given("star", {{120, 560}, {60, 320}, {240, 160}, {430, 320}, {360, 560}},
               {{0, 2, 1}, {2, 4, 1}, {4, 1, 1}, {1, 3, 1}, {3, 0, 1}});
  g[18] = given("doubles", {{80, 640}, {120, 160}, {360, 160}, {400, 640}, {240, 360}},
                {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 0, 1}, {2, 4, 1}, {1, 4, 1}});
  g[40] = given("oneway", {{80, 200}, {80, 640}, {400, 640}, {400, 200}},
                {{1, 0, 3}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 2, 3}});
  g[60] = given("onewaydouble", {{80, 200}, {240, 600}, {400, 200}}, {{0, 1, 4}, {1, 2, 1}, {2, 0, 3}});
  g[107] = given("robot",
                 {{240, 600}, {200, 640}, {120, 640}, {160, 600}, {170, 400}, {120, 400}, {120, 240}, {40, 240},
                  {40, 400},  {80, 360},  {80, 200},  {160, 200}, {200, 200}, {200, 120}, {280, 120}, {280, 200},
                  {320, 200}, {400, 200}, {440, 240}, {440, 400}, {400, 360}, {360, 240}, {360, 400}, {310, 400},
                  {320, 600}, {360, 640}, {280, 640}, {240, 400}, {240, 320}, {240, 240}},
                 {{27, 0, 4},  {0, 1, 1},   {1, 2, 1},   {2, 3, 1},   {3, 4, 1},   {4, 5, 2},   {5, 6, 1},   {7, 8, 1},
                  {8, 9, 1},   {9, 10, 1},  {10, 7, 2},  {10, 11, 1}, {11, 6, 1},  {6, 29, 1},  {11, 12, 2}, {12, 13, 1},
                  {13, 14, 3}, {14, 15, 1}, {15, 12, 1}, {15, 16, 2}, {16, 17, 1}, {17, 18, 2}, {18, 19, 1}, {19, 20, 1},
                  {20, 17, 1}, {21, 22, 1}, {22, 23, 2}, {23, 27, 1}, {22, 28, 1}, {28, 5, 1},  {28, 29, 2}, {29, 21, 1},
                  {0, 26, 1},  {26, 25, 1}, {25, 24, 1}, {24, 23, 1}, {16, 21, 1}, {4, 27, 1},  {6, 7, 1},   {21, 18, 1}});
  return g;
}

// Level 31 draws over level 3's points: the full pentagon and star less one side.
Figure level31Figure() {
  // The point order repeats the fixed record at index 2 exactly, and designKinds leaves it
  // unsorted for this level. The nine lines give points 0 and 4 three lines each and the others
  // four, so two points are odd.
  Figure f;
  f.name = "star31";
  f.points = {{120, 560}, {60, 320}, {240, 160}, {430, 320}, {360, 560}};
  f.lines = {{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}};
  return f;
}

// The last level: a house with an attic, drawn for its one valid start.
Figure level120Figure() {
  Sketch s;
  s.mirrorPath({{240, 120}, {40, 320}, {40, 480}, {40, 640}, {240, 640}});
  s.path({{240, 120}, {240, 240}, {240, 320}, {240, 480}, {240, 640}});
  s.mirrorLine(240, 240, 40, 320);
  s.line(40, 320, 440, 320);
  s.line(40, 480, 440, 480);
  s.mirrorLine(40, 320, 240, 480);
  s.mirrorLine(240, 320, 40, 480);
  return s.build("house120");
}

// Slots whose figure, kinds or both are laid down in advance. They are tested separately in fits,
// most get a fixed target in designKinds, and designPage leaves them in their slot when it sorts
// the rest by steps.
enum class Special { none, level31, level81, level84, level97, level120 };

// Takes a zero-based slot, so each case is one less than the level number in its enumerator.
Special specialOf(int index) {
  switch (index) {
    case 30: return Special::level31;
    case 80: return Special::level81;
    case 83: return Special::level84;
    case 96: return Special::level97;
    case 119: return Special::level120;
    default: return Special::none;
  }
}

// Measurements of one figure, computed once so that the annealing can score thousands of choices
// without touching the geometry. n is the number of points, m the number of lines, odd the number
// of points with an odd number of lines, and deg the most lines at one point.
struct Stat {
  int n = 0;
  int m = 0;
  int odd = 0;
  int deg = 0;
  std::string family;
  // Layout.
  int width = 0, height = 0;
  // Centred means the leftmost and rightmost x add up to 480; middle380 means the top and bottom y
  // add up to 760. Both look at the bounding box only, not at whether the drawing is symmetric.
  bool centred = false, middle380 = false, grid40 = false;
  int offX = 0, offY = 0;       // coordinates off the 40-unit grid
  int sideColumns = 0;          // points at x = 40 or 440
  int centreColumn = 0;         // points at x = 240
  int top = 0, bottom = 0;      // points at y = 120 and y = 640
  double longest = 0;
};

// Counts line ends per point for the parity and degree, then scans the points once for the
// bounding box and layout counts. The fixed square with its diagonal has degrees 3, 2, 3, 2, which
// gives odd = 2 and deg = 3.
Stat statOf(const std::vector<SketchPoint>& pts, const std::vector<std::pair<int, int>>& lines, const std::string& family) {
  Stat s;
  s.family = family;
  s.n = static_cast<int>(pts.size());
  s.m = static_cast<int>(lines.size());
  std::vector<int> deg(pts.size(), 0);
  for (const auto& [a, b] : lines) {
    ++deg[at(a)], ++deg[at(b)];
    s.longest = std::max(s.longest, std::hypot(pts[at(a)].x - pts[at(b)].x, pts[at(a)].y - pts[at(b)].y));
  }
  for (int d : deg) s.odd += d % 2, s.deg = std::max(s.deg, d);
  // Starting values lie outside the drawing area so that the first point replaces them all. With
  // no points they remain, and width and height come out negative.
  int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Comparisons add 0 or 1. For the five-point star, x = 60 and x = 430 are not multiples of 40,
    // so offX is 2, while y values 160, 320 and 560 leave offY at 0.
    s.offX += p.x % 40 != 0;
    s.offY += p.y % 40 != 0;
    s.sideColumns += p.x == 40 || p.x == 440;
    s.centreColumn += p.x == 240;
    s.top += p.y == 120;
    s.bottom += p.y == 640;
  }
  s.width = x1 - x0, s.height = y1 - y0;
  // Comparing sums avoids losing a half unit to integer division: 60 + 430 = 490 is not centred,
  // though its midpoint is only 5 units off 240.
  s.centred = x0 + x1 == 480;
  s.middle380 = y0 + y1 == 760;
  s.grid40 = s.offX == 0 && s.offY == 0;
  return s;
}

Stat statOf(const Figure& f) {
  std::vector<std::pair<int, int>> lines;
  for (const auto& l : f.lines) lines.push_back({l.a, l.b});
  return statOf(f.points, lines, familyOf(f));
}


// Layout figures of the catalogue that the designed levels (all but the seven fixed) share
// out page by page, in proportion to their number.
struct LayoutGoal {
  // Targets for the 113 designed levels together. figurePenalty scales each by the page's share of
  // them, so they steer the choice but no page is rejected for missing one.
  double grid40 = 74;       // levels on the 40-unit grid only
  double middle380 = 93;    // levels whose vertical midpoint is y = 380
  double offCentre = 10;     // levels not centred on x = 240
  double offX = 94, offY = 140;
  double sideColumns = 410, centreColumn = 200;
  double top = 168, bottom = 205;
};

// Fills the 120 slots page by page. For each page designPage picks figures by annealing,
// exactFigures confirms the point and line figures, and designKinds then spreads kinds and start
// classes over the picks. What a finished page used is remembered and restrains later pages. Call
// run() first; placeOddValue and clearArrows then adjust the finished levels in place and rely on
// run() having succeeded.
class Planner {
 public:
  // Removes library figures that match a fixed record or level 31, appends the two purpose-made
  // figures, and only then builds pointKeys_ and stats_. Both are parallel to library_, so the
  // library must not be reordered or resized after this.
  Planner(std::uint64_t seed, std::vector<Figure> library) : seed_(seed), library_(std::move(library)) {
    given_ = givenLevels();
    std::set<std::string> taken;
    for (const auto& [i, lv] : given_) {
      Figure f{lv.name, lv.points, {}};
      for (const auto& l : lv.lines) f.lines.push_back({l.a, l.b});
      taken.insert(figureKey(f));
    }
    // Put among the taken figures so that a library copy is dropped; the one appended below is
    // then the only one, and level31_ identifies it without doubt.
    taken.insert(figureKey(level31Figure()));
    std::vector<Figure> kept;
    for (auto& f : library_) {
      if (!taken.count(figureKey(f))) kept.push_back(std::move(f));
    }
    library_ = std::move(kept);
    library_.push_back(level31Figure());
    level31_ = static_cast<int>(library_.size()) - 1;
    library_.push_back(level120Figure());
    level120_ = static_cast<int>(library_.size()) - 1;
    // Only a warning: the figure stays in the library and planning goes on.
    if (!figureFlaw(library_.back()).empty()) std::fprintf(stderr, "level 120 figure: %s\n", figureFlaw(library_.back()).c_str());
    // The key lists the points sorted by y, then x, so two figures on the same points get the same
    // key whatever their point order or lines. The fixed triangle gives "240,160;80,600;400,600;".
    for (const auto& f : library_) {
      std::vector<std::pair<int, int>> pts;
      for (const auto& p : f.points) pts.push_back({p.y, p.x});
      std::sort(pts.begin(), pts.end());
      std::string key;
      for (const auto& [y, x] : pts) key += std::to_string(x) + "," + std::to_string(y) + ";";
      pointKeys_.push_back(key);
    }
    // Seeds the used sets with the fixed records, which keeps designed levels from sitting on
    // exactly the same points. Level 31 shares level 3's points on purpose and is exempted when
    // designPage builds its pools.
    for (const auto& [i, lv] : given_) {
      std::vector<std::pair<int, int>> pts;
      for (const auto& p : lv.points) pts.push_back({p.y, p.x});
      std::sort(pts.begin(), pts.end());
      std::string key;
      for (const auto& [y, x] : pts) key += std::to_string(x) + "," + std::to_string(y) + ";";
      usedPointSets_.insert(key);
    }
    for (const auto& f : library_) stats_.push_back(statOf(f));
  }

  std::size_t librarySize() const { return library_.size(); }

  // Designs every page; false when some page could not be met.
  bool run() {
    // Slots of a page that fails keep an empty level with no points, which the final rule check in
    // run(int, char**) skips.
    levels_.assign(120, DesignLevel{});
    for (const auto& [i, lv] : given_) levels_[at(i)] = lv;
    bool ok = true;
    for (int page = 0; page < 6; ++page) {
      bool done = false;
      // Each round has its own random seed, so a retry explores other choices. A failed round
      // changes nothing but the parity cache, because designPage writes levels and the used sets
      // only once figures and kinds are both settled.
      for (int round = 0; round < 12 && !done; ++round) {
        done = designPage(page, round);
        if (!done) std::fprintf(stderr, "page %d round %d: retrying\n", page, round);
      }
      if (!done) {
        std::fprintf(stderr, "page %d could not be met\n", page);
        ok = false;
      }
    }
    return ok;
  }

  const std::vector<DesignLevel>& levels() const { return levels_; }

  // Level 5 carries the value 233 and level 25 the value 148: one row of each figure moved
  // off the 5-unit steps (a point on the axis, or a mirror pair, so the figure stays
  // symmetric). False when no row can move without spoiling the figure.
  bool placeOddValue(int index, int value) {
    // The level in place first, else a neighbour of nearly the same difficulty moved in.
    for (int j : {index, index + 1, index - 1, index + 2, index + 3, index + 4, index + 5}) {
      // Fixed and special levels must stay where they are, and a swap across pages would alter
      // both pages' totals, so only ordinary levels of the same page qualify.
      if (given_.count(j) || specialOf(j) != Special::none || j / 20 != index / 20) continue;
      if (placeOddValueIn(j, value)) {
        std::swap(levels_[at(index)], levels_[at(j)]);
        return true;
      }
    }
    return false;
  }

  // The arrow rule came after the pages were designed: a level with an arrow that another line
  // crowds is given its kinds again, to the same target but with one-way lines only where their
  // arrows read, so that every page keeps its figures and no other level changes. False when
  // some level cannot be given such kinds.
  bool clearArrows() {
    bool ok = true;
    for (int i = 0; i < static_cast<int>(levels_.size()); ++i) {
      const DesignLevel& lv = levels_[at(i)];
      // Levels whose arrows already read are left untouched, so the pass changes as little as
      // possible.
      if (given_.count(i) || arrowsRead(lv)) continue;
      // Rebuilds the target from the finished level rather than from the planning data. With the
      // same counts of kinds 2, 3 and 4 and the same start class, steps and page figures cannot
      // move.
      KindTarget t;
      for (const auto& l : lv.lines) {
        t.k2 += l.kind == 2, t.k3 += l.kind == 3, t.k4 += l.kind == 4;
      }
      t.starts = startClassOf(lv);
      // Level 120 must keep its single start at point index 3, as designKinds demanded; elsewhere
      // -1 leaves the start point open.
      t.onlyStart = specialOf(i) == Special::level120 ? 3 : -1;
      t.clearArrows = true;
      const Figure f = figureOf(lv);
      std::optional<DesignLevel> r;
      for (int round = 0; round < 8 && !r; ++round) {
        // The seed depends on the level and the round alone, so the result for one level doesn't
        // depend on which others needed new kinds.
        DesignRandom rr(seed_ * 7919 + static_cast<std::uint64_t>(i) * 131 + static_cast<std::uint64_t>(round));
        r = assignKinds(f, t, rr, 300);
        if (r) r = t.onlyStart >= 0 ? placeOnlyStart(*r, t.onlyStart) : std::optional(ordered(*r));
        // Checked again on the ordered level, the one that would be stored; a result that still
        // crowds an arrow counts as a failed round.
        if (r && !arrowsRead(*r)) r.reset();
      }
      if (!r) {
        std::fprintf(stderr, "level %d (%s): no kinds with readable arrows\n", i + 1, lv.name.c_str());
        ok = false;
        // The level keeps its old kinds and the loop goes on, so one run reports all levels that
        // fail.
        continue;
      }
      levels_[at(i)] = *r;
    }
    return ok;
  }

  // Tries moving each point's row to the value and keeps the smallest shift that passes both
  // checks. Rows up to 15 units away qualify: for 233 a row at 240 (shift 7) beats one at 220
  // (shift 13). The level is replaced only on success, so a false result leaves it as it was.
  bool placeOddValueIn(int index, int value) {
    DesignLevel& lv = levels_[at(index)];
    int bestDelta = 1000;
    DesignLevel best;
    for (std::size_t i = 0; i < lv.points.size(); ++i) {
      const SketchPoint p = lv.points[i];
      const int delta = std::abs(p.y - value);
      // A row already at the value is skipped, and so is one no nearer than the best found, which
      // spares the costly checks below.
      if (delta == 0 || delta > 15 || delta >= bestDelta) continue;
      DesignLevel moved = lv;
      for (auto& q : moved.points) {
        // Moves the point and its mirror image about x = 240 together: for x = 80 the partner is
        // at x = 400. A point on the axis is its own partner.
        if (q.y == p.y && (q.x == p.x || q.x == 480 - p.x)) q.y = value;
      }
      Figure f{moved.name, moved.points, {}};
      for (const auto& l : moved.lines) f.lines.push_back({l.a, l.b});
      // The readability checks see the row at the nearest 5-unit step.
      for (auto& q : f.points) {
        // Integer division rounds down to a multiple of 5: 233 becomes 230 and 148 becomes 145.
        // Only the copy in f is rounded; the rule check below sees the real value.
        if (q.y == value) q.y = value / 5 * 5;
      }
      if (!figureFlaw(f).empty() || !ruleProblems(moved, index + 1).empty()) {
        if (std::getenv("ODD_DEBUG")) std::cerr << "level " << index + 1 << " " << lv.name << " row " << p.y << ": " << figureFlaw(f) << "\n";
        continue;
      }
      bestDelta = delta;
      best = moved;
    }
    // Accepted shifts are at most 15, so 1000 can only mean that no row passed.
    if (bestDelta == 1000) return false;
    lv = best;
    return true;
  }

 private:
  // Whether figure i may stand in slot `index` of `page`.
  bool fits(int i, int page, int index) const {
    // The order of the tests matters. Level 31 is settled before the page ranges are applied, and
    // its figure is then barred from all other slots; level 120's figure must still lie within its
    // page's ranges before it is accepted.
    const Stat& s = stats_[at(i)];
    const PageSpec& ps = kPages[page];
    const Special sp = specialOf(index);
    if (sp == Special::level31) return i == level31_;
    if (i == level31_) return false;
    if (s.n < ps.pMin || s.n > ps.pMax || s.m < ps.lMin || s.m > ps.lMax) return false;
    // Slot 97 requires a point with exactly 11 lines; the next test limits the slots after it to
    // 10, so such a figure appears nowhere else.
    if (sp == Special::level97) return s.deg == 11;
    if (s.deg > 10) return false;
    if (sp == Special::level81) return s.m == 19 && s.n >= 9;
    if (sp == Special::level84) return s.m >= 12 && s.m <= 14;
    if (sp == Special::level120) return i == level120_;
    if (i == level120_) return false;
    // The first page's two double lines are both in the fixed level 19, so its designed levels
    // have plain lines only. A plain figure can be drawn in one stroke only with 0 or 2 odd
    // points.
    if (page == 0) return (s.odd == 0 || s.odd == 2) && s.m <= 20;
    if (s.m == s.n) return false;  // a plain ring leaves the kinds nothing to work with
    // Doubling a line changes the parity of its two ends, so it can mend at most two odd points. A
    // figure with 8 odd points needs at least (8 - 2) / 2 = 3 doubles to get down to 2; it then
    // needs at least 9 lines, and its steps with those 3 added must stay within the page's
    // maximum.
    const int need = std::max(0, (s.odd - 2) / 2);
    return need * 3 <= s.m && s.m + need <= ps.sMax;
  }

  // Penalty of a choice of figures for a page's free slots.
  double figurePenalty(int page, const std::vector<int>& slots, const std::vector<int>& pick) const {
    // Adds up weighted misses, lower being better. Points, lines and their extremes weigh most, as
    // exactFigures insists on them later; repeats, layout and family spread are preferences that
    // the search may trade against each other.
    const PageSpec& ps = kPages[page];
    int n = 0;
    int m = 0;
    int nMin = 1000, nMax = 0, mMin = 1000, mMax = 0;
    int evenFigures = 0;
    int needTotal = 0;
    std::map<std::string, int> fam;
    // Fixed levels count towards the totals and extremes, but not towards families or layout,
    // whose goals cover designed levels only.
    for (int i = page * 20; i < page * 20 + 20; ++i) {
      auto it = given_.find(i);
      if (it == given_.end()) continue;
      const int gn = static_cast<int>(it->second.points.size());
      const int gm = static_cast<int>(it->second.lines.size());
      n += gn, m += gm;
      nMin = std::min(nMin, gn), nMax = std::max(nMax, gn), mMin = std::min(mMin, gm), mMax = std::max(mMax, gm);
    }
    double pen = 0;
    for (std::size_t k = 0; k < slots.size(); ++k) {
      const Stat& s = stats_[at(pick[k])];
      n += s.n, m += s.m;
      nMin = std::min(nMin, s.n), nMax = std::max(nMax, s.n), mMin = std::min(mMin, s.m), mMax = std::max(mMax, s.m);
      if (s.odd == 0) ++evenFigures;
      needTotal += std::max(0, (s.odd - 2) / 2);
      ++fam[s.family];
      auto g = globalFamilies_.find(s.family);
      const int before = g == globalFamilies_.end() ? 0 : g->second;
      // Earlier pages' use of a family costs 4 per level, which pushes later pages towards
      // families seen less often.
      pen += 4.0 * before;
      // The same drawing with other optional lines reads as a repeat.
      const std::string base = library_[at(pick[k])].name.substr(0, library_[at(pick[k])].name.find('/'));
      // The name up to '/' identifies the drawing; without a '/' the whole name is used. Two
      // variants in one page cost 120, because each counts the other, and a variant of a drawing
      // from an earlier page costs 60.
      pen += 60.0 * (globalBases_.count(base) + static_cast<int>(std::count_if(pick.begin(), pick.end(), [&](int f) {
                       return f != pick[k] && library_[at(f)].name.substr(0, library_[at(f)].name.find('/')) == base;
                     })));
    }
    {
      // Layout goals in proportion to the page's share of designed levels.
      const double share = static_cast<double>(slots.size()) / 113.0;
      // With 16 free slots the first page's share is 16 / 113, about 0.14, so it aims for roughly
      // 10.5 of the 74 levels on the grid.
      const LayoutGoal goal;
      double grid = 0, mid = 0, off = 0, ox = 0, oy = 0, side = 0, centre = 0, top = 0, bottom = 0;
      for (int f : pick) {
        const Stat& s = stats_[at(f)];
        grid += s.grid40, mid += s.middle380, off += !s.centred, ox += s.offX, oy += s.offY;
        side += s.sideColumns, centre += s.centreColumn, top += s.top, bottom += s.bottom;
      }
      pen += 15.0 * (std::abs(grid - goal.grid40 * share) + std::abs(mid - goal.middle380 * share) +
                    std::abs(off - goal.offCentre * share) * 2);
      pen += 1.2 * (std::abs(ox - goal.offX * share) + std::abs(oy - goal.offY * share) + std::abs(side - goal.sideColumns * share) +
                    std::abs(centre - goal.centreColumn * share) + std::abs(top - goal.top * share) + std::abs(bottom - goal.bottom * share));
      // Extremes of the layout, each attained once somewhere in the catalogue.
      auto wish = [&](auto pred) {
        for (int f : pick) {
          if (pred(stats_[at(f)])) return;
        }
        pen += 400;
      };
      // Each wish is tied to one page so that the extremes are spread over the catalogue. A page
      // that lacks its extreme pays 400 once but can still be accepted.
      if (page == 3) wish([](const Stat& s) { return s.height == 560; });
      if (page == 2) wish([](const Stat& s) { return s.width == 280; });
      if (page == 1) wish([](const Stat& s) { return s.longest > 655.5; });
      if (page == 4) wish([](const Stat& s) { return s.height == 325; });
    }
    pen += 100.0 * (std::abs(n - ps.pTotal) + std::abs(m - ps.lTotal));
    pen += 300.0 * ((nMin != ps.pMin) + (nMax != ps.pMax) + (mMin != ps.lMin) + (mMax != ps.lMax));
    // Grows with the square of the repeats: two figures of a family cost 25, three cost 100, four
    // cost 225, so the search prefers many small families to one large one.
    for (const auto& [f, c] : fam) pen += 25.0 * (c - 1) * (c - 1);
    std::set<std::string> pointSets;
    for (int f : pick) {
      if (!pointSets.insert(pointKeys_[at(f)]).second) pen += 500;
    }
    // The page wants four levels that can start at any point. The fixed triangle and star already
    // are such levels, which leaves two designed figures without odd points.
    if (page == 0) pen += 80.0 * std::abs(evenFigures - 2);
    // Keeps the doubles needed just for parity within two thirds of the page's kind 2 and 4 lines,
    // leaving designKinds room to move. The second page has 45 such lines, so up to 30 may be
    // bound this way at no cost.
    const int doubles = ps.kinds[1] + ps.kinds[3];
    if (needTotal > doubles * 2 / 3) pen += 10.0 * (needTotal - doubles * 2 / 3);
    // Difficulty: keep the pages' figures apart in size by favouring lines near the mean.
    return pen;
  }

  // Returns false before touching any level or used set, so that run() can simply try again. The
  // steps depend on each other: kinds are designed for settled figures, and sorting by steps needs
  // the kinds.
  bool designPage(int page, int round) {
    DesignRandom random(seed_ * 1000 + static_cast<std::uint64_t>(page) * 37 + static_cast<std::uint64_t>(round) * 7919 + 11);
    std::vector<int> slots;
    for (int i = page * 20; i < page * 20 + 20; ++i) {
      if (!given_.count(i)) slots.push_back(i);
    }
    std::vector<std::vector<int>> pool(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) {
      for (int i = 0; i < static_cast<int>(library_.size()); ++i) {
        // A figure serves once in the catalogue, and so does a set of points, except for level 31,
        // which reuses level 3's. The pools don't depend on the round, so an empty one fails in
        // all rounds.
        if (!used_.count(i) && (i == level31_ || !usedPointSets_.count(pointKeys_[at(i)])) && fits(i, page, slots[k])) pool[k].push_back(i);
      }
      if (pool[k].empty()) {
        std::fprintf(stderr, "no figure fits slot %d\n", slots[k] + 1);
        return false;
      }
    }
    // Figures: annealing over replacements.
    std::vector<int> pick(slots.size());
    std::set<int> inPage;
    for (std::size_t k = 0; k < slots.size(); ++k) {
      do {
        pick[k] = pool[k][at(random.below(static_cast<int>(pool[k].size())))];
      } while (inPage.count(pick[k]) && pool[k].size() > 1);
      inPage.insert(pick[k]);
    }
    // Seed the page's extremes into distinct slots so that the search starts from them.
    {
      std::vector<int> order(slots.size());
      std::iota(order.begin(), order.end(), 0);
      random.shuffle(order);
      // Shared by the four seedWith calls and only moved forward, so a slot seeded with one
      // extreme is not overwritten by the next.
      std::size_t next = 0;
      const PageSpec& ps = kPages[page];
      auto attained = [&](auto pred) {
        for (int i = page * 20; i < page * 20 + 20; ++i) {
          auto it = given_.find(i);
          if (it != given_.end() && pred(static_cast<int>(it->second.points.size()), static_cast<int>(it->second.lines.size()))) return true;
        }
        return false;
      };
      auto seedWith = [&](auto pred) {
        // A fixed record may already supply the extreme: on the last page the robot has both the
        // 30 points and the 40 lines, so nothing is seeded for either maximum.
        if (attained(pred)) return;
        for (; next < order.size(); ++next) {
          const int k = order[next];
          if (specialOf(slots[at(k)]) != Special::none) continue;
          std::vector<int> c;
          for (int f : pool[at(k)]) {
            if (pred(stats_[at(f)].n, stats_[at(f)].m) && std::find(pick.begin(), pick.end(), f) == pick.end()) c.push_back(f);
          }
          if (c.empty()) continue;
          pick[at(k)] = c[at(random.below(static_cast<int>(c.size())))];
          ++next;
          return;
        }
      };
      seedWith([&](int n, int) { return n == ps.pMax; });
      seedWith([&](int, int m) { return m == ps.lMax; });
      seedWith([&](int n, int) { return n == ps.pMin; });
      seedWith([&](int, int m) { return m == ps.lMin; });
    }
    double pen = figurePenalty(page, slots, pick);
    // At temperature 50 a change that is worse by 50 is accepted with probability exp(-1), about
    // 0.37. Each tried swap cools by 0.03 percent down to a floor of 0.5, reached after some
    // 15,000 swaps, where almost only improvements and very small losses pass.
    double temp = 50;
    for (int iter = 0; iter < 60000 && pen > 0; ++iter) {
      const int k = random.below(static_cast<int>(slots.size()));
      const int cand = pool[at(k)][at(random.below(static_cast<int>(pool[at(k)].size())))];
      // Keeps the picks distinct. It also catches a draw of the slot's own figure, and neither
      // case uses up any cooling.
      if (std::find(pick.begin(), pick.end(), cand) != pick.end()) continue;
      const int old = pick[at(k)];
      pick[at(k)] = cand;
      const double p2 = figurePenalty(page, slots, pick);
      if (p2 <= pen || random.unit() < std::exp((pen - p2) / temp)) {
        pen = p2;
      } else {
        pick[at(k)] = old;
      }
      temp = std::max(0.5, temp * 0.9997);
    }
    // The penalty rarely needs to reach zero, as it also holds soft goals; this test alone decides
    // whether the figures will do.
    if (!exactFigures(page, slots, pick)) return false;
    // Kinds.
    std::vector<DesignLevel> built;
    if (!designKinds(page, slots, pick, random, built)) return false;
    // Order the ordinary slots by steps; special slots keep their levels.
    std::vector<int> free;
    std::vector<DesignLevel> freeLevels;
    for (std::size_t k = 0; k < slots.size(); ++k) {
      if (specialOf(slots[k]) == Special::none) {
        free.push_back(slots[k]);
        freeLevels.push_back(built[k]);
      } else {
        levels_[at(slots[k])] = built[k];
      }
    }
    std::stable_sort(freeLevels.begin(), freeLevels.end(), [](const DesignLevel& a, const DesignLevel& b) {
      const int sa = stepsOf(a), sb = stepsOf(b);
      if (sa != sb) return sa < sb;
      return a.lines.size() < b.lines.size();
    });
    // The free slots were collected in ascending order, so the sorted levels go in from easiest to
    // hardest. Reordering within the page leaves its totals unchanged.
    for (std::size_t k = 0; k < free.size(); ++k) levels_[at(free[k])] = freeLevels[k];
    // Recorded only now that the page is complete. Later pages read these sets through their pools
    // and penalties, which is why the order of the pages affects the result.
    for (std::size_t k = 0; k < slots.size(); ++k) {
      used_.insert(pick[k]);
      usedPointSets_.insert(pointKeys_[at(pick[k])]);
      globalBases_.insert(library_[at(pick[k])].name.substr(0, library_[at(pick[k])].name.find('/')));
      ++globalFamilies_[stats_[at(pick[k])].family];
    }
    return true;
  }

  // The hard test of a page's figures: totals and extremes of points and lines must match the
  // table exactly, fixed levels included. Layout and variety play no part.
  bool exactFigures(int page, const std::vector<int>& slots, const std::vector<int>& pick) const {
    const PageSpec& ps = kPages[page];
    int n = 0, m = 0, nMin = 1000, nMax = 0, mMin = 1000, mMax = 0;
    auto add = [&](int a, int b) {
      n += a, m += b;
      nMin = std::min(nMin, a), nMax = std::max(nMax, a), mMin = std::min(mMin, b), mMax = std::max(mMax, b);
    };
    for (int i = page * 20; i < page * 20 + 20; ++i) {
      auto it = given_.find(i);
      if (it != given_.end()) add(static_cast<int>(it->second.points.size()), static_cast<int>(it->second.lines.size()));
    }
    for (std::size_t k = 0; k < slots.size(); ++k) add(stats_[at(pick[k])].n, stats_[at(pick[k])].m);
    const bool ok = n == ps.pTotal && m == ps.lTotal && nMin == ps.pMin && nMax == ps.pMax && mMin == ps.lMin && mMax == ps.lMax;
    if (!ok) std::fprintf(stderr, "page %d figures: points %d (%d-%d) lines %d (%d-%d)\n", page, n, nMin, nMax, m, mMin, mMax);
    return ok;
  }

  // Kind targets for the free slots, searched so that the page figures come out exactly and
  // every level can be realised.
  bool designKinds(int page, const std::vector<int>& slots, const std::vector<int>& pick, DesignRandom& random,
                   std::vector<DesignLevel>& built) {
    const PageSpec& ps = kPages[page];
    const int count = static_cast<int>(slots.size());
    // What the free slots must still provide: need counts lines of kinds 2, 3 and 4, users counts
    // levels holding each kind, and classes counts levels of each start class. Index j therefore
    // stands for kind j + 2.
    int need[3] = {ps.kinds[1], ps.kinds[2], ps.kinds[3]};
    int users[3] = {ps.using_[0], ps.using_[1], ps.using_[2]};
    int classes[3] = {ps.starts[0], ps.starts[1], ps.starts[2]};
    int sMinGiven = 1000, sMaxGiven = 0;
    for (int i = page * 20; i < page * 20 + 20; ++i) {
      auto it = given_.find(i);
      if (it == given_.end()) continue;
      const DesignLevel& lv = it->second;
      int k[5] = {0, 0, 0, 0, 0};
      for (const auto& l : lv.lines) ++k[l.kind];
      for (int j = 0; j < 3; ++j) {
        // On the third page the fixed level 41 has two lines of kind 3, so need[1] falls from 64
        // to 62 and users[1] from 20 to 19.
        need[j] -= k[j + 2];
        users[j] -= k[j + 2] > 0;
      }
      classes[static_cast<int>(startClassOf(lv))] -= 1;
      sMinGiven = std::min(sMinGiven, stepsOf(lv));
      sMaxGiven = std::max(sMaxGiven, stepsOf(lv));
    }
    std::vector<KindTarget> t(at(count));
    // Slots with a preset target. The search never picks them for a move, so their kinds and start
    // class stay as set below.
    std::vector<char> fixed(at(count), 0);
    // Special targets.
    for (int k = 0; k < count; ++k) {
      const Stat& s = stats_[at(pick[at(k)])];
      switch (specialOf(slots[at(k)])) {
        case Special::level31: t[at(k)] = {4, 0, 0, StartClass::two, -1}; fixed[at(k)] = 1; break;
        // Level 81's figure has 19 lines and 17 + 2 = 19 are passed twice, giving 38 steps. All
        // points then have an even number of passes, which suits a start at any point; level 84
        // gets the same effect by doubling all its lines with kind 2.
        case Special::level81: t[at(k)] = {17, 0, 2, StartClass::every, -1}; fixed[at(k)] = 1; break;
        case Special::level84: t[at(k)] = {s.m, 0, 0, StartClass::every, -1}; fixed[at(k)] = 1; break;
        case Special::level120: t[at(k)] = {0, 3, 2, StartClass::one, 3}; fixed[at(k)] = 1; break;
        default: break;
      }
      if (fixed[at(k)]) {
        need[0] -= t[at(k)].k2, need[1] -= t[at(k)].k3, need[2] -= t[at(k)].k4;
        users[0] -= t[at(k)].k2 > 0, users[1] -= t[at(k)].k3 > 0, users[2] -= t[at(k)].k4 > 0;
        classes[static_cast<int>(t[at(k)].starts)] -= 1;
      }
    }
    std::vector<int> freeK;
    for (int k = 0; k < count; ++k) {
      if (!fixed[at(k)]) freeK.push_back(k);
    }
    for (int j = 0; j < 3; ++j) {
      // Each user needs at least one line of the kind, there must be enough free levels to be
      // users, and lines without a user have nowhere to go. Outside these bounds no search could
      // succeed, so the page fails at once.
      if (need[j] < users[j] || users[j] < 0 || users[j] > static_cast<int>(freeK.size()) || (users[j] == 0 && need[j] != 0)) {
        std::fprintf(stderr, "page %d: kind %d budget %d over %d levels impossible\n", page, j + 2, need[j], users[j]);
        return false;
      }
    }
    // Initial users: those needing doubles first for kinds 2 and 4, largest first otherwise.
    auto kindOf = [](KindTarget& x, int j) -> int& { return j == 0 ? x.k2 : (j == 1 ? x.k3 : x.k4); };
    for (int j = 0; j < 3; ++j) {
      std::vector<int> order = freeK;
      random.shuffle(order);
      // Shuffling before a stable sort makes ties random yet repeatable for a seed. For kinds 2
      // and 4, figures with more than two odd points come first, as they can't be drawn in one
      // stroke without doubled lines.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Stat& sa = stats_[at(pick[at(a)])];
        const Stat& sb = stats_[at(pick[at(b)])];
        if (j != 1 && (sa.odd > 2) != (sb.odd > 2)) return sa.odd > 2;
        return sa.m > sb.m;
      });
      // One line to each chosen user fixes the number of users at its target; the loop below then
      // spreads the remainder without adding users.
      for (int u = 0; u < users[j]; ++u) kindOf(t[at(order[at(u)])], j) = 1;
      int left = need[j] - users[j];
      while (left > 0) {
        // Give the next unit to the user with the most lines per unit held.
        int best = -1;
        double bestRatio = -1;
        for (int u = 0; u < users[j]; ++u) {
          const int k = order[at(u)];
          // A 30-line figure holding two scores 30 / 3 = 10 and a 12-line figure holding one
          // scores 12 / 2 = 6, so the larger gets the next unit. This keeps the kinds roughly in
          // proportion to size.
          const double ratio = stats_[at(pick[at(k)])].m / (kindOf(t[at(k)], j) + 1.0);
          if (ratio > bestRatio) bestRatio = ratio, best = k;
        }
        ++kindOf(t[at(best)], j);
        --left;
      }
    }
    {
      std::vector<int> order = freeK;
      random.shuffle(order);
      int c = 0;
      for (int cls = 0; cls < 3; ++cls) {
        for (int u = 0; u < classes[cls]; ++u) t[at(order[at(c++)])].starts = static_cast<StartClass>(cls);
      }
      // The classes left after fixed and special levels must cover the free slots exactly; a
      // shortfall means the page table and the preset targets disagree.
      if (c != static_cast<int>(order.size())) {
        std::fprintf(stderr, "page %d: start classes do not add up\n", page);
        return false;
      }
    }
    // Local search over unit moves and class swaps.
    std::map<std::pair<int, std::string>, std::optional<DesignLevel>> cache;
    // onlyStart is not part of the key. Only level 120 sets it, and that slot has a figure of its
    // own, so no two different targets share an entry.
    auto keyOf = [](const KindTarget& x) {
      return std::to_string(x.k2) + "," + std::to_string(x.k3) + "," + std::to_string(x.k4) + "," + std::to_string(static_cast<int>(x.starts));
    };
    // Builds the level for slot k's current target, or finds it in the cache. The returned
    // reference remains valid as the cache grows, because map insertions don't move existing
    // entries.
    auto realise = [&](int k) -> const std::optional<DesignLevel>& {
      const auto key = std::make_pair(pick[at(k)], keyOf(t[at(k)]));
      auto it = cache.find(key);
      if (it != cache.end()) return it->second;
      const KindTarget& x = t[at(k)];
      const Stat& s = stats_[at(pick[at(k)])];
      std::optional<DesignLevel> r;
      if (x.k2 + x.k4 <= s.m && x.k2 + x.k3 + x.k4 <= s.m) {
        // Seeding from the figure and the target makes the outcome independent of when in the
        // search it is first asked for.
        DesignRandom rr(seed_ ^ (static_cast<std::uint64_t>(pick[at(k)]) * 1315423911ull) ^ std::hash<std::string>{}(key.second));
        r = assignKinds(library_[at(pick[at(k)])], x, rr, 300);
        if (r && x.onlyStart >= 0) r = placeOnlyStart(*r, x.onlyStart);
      }
      return cache.emplace(key, std::move(r)).first->second;
    };
    // Works in two stages: cheap arithmetic checks first, and only when they all pass the costly
    // construction of each level. Zero therefore means that every slot has a realised level.
    auto penalty = [&]() {
      double pen = 0;
      int sMin = sMinGiven, sMax = sMaxGiven;
      for (int k = 0; k < count; ++k) {
        const Stat& s = stats_[at(pick[at(k)])];
        const int steps = s.m + t[at(k)].k2 + t[at(k)].k4;
        sMin = std::min(sMin, steps), sMax = std::max(sMax, steps);
        const int share = t[at(k)].k2 + t[at(k)].k3 + t[at(k)].k4;
        if (share > s.m) pen += 50.0 * (share - s.m);
        // Keep plain lines in the majority where the page allows.
        if (share * 10 > s.m * 7 && specialOf(slots[at(k)]) == Special::none) pen += 2.0 * (share * 10 - s.m * 7);
        // Parity: each doubled line mends at most two odd points.
        const KindTarget& x = t[at(k)];
        const int d = x.k2 + x.k4;
        // A start at any point needs passes without odd points, the other classes exactly two odd
        // points. parityFits tells whether this many doubled lines can achieve that on the figure.
        if (!parityFits(pick[at(k)], d, x.starts == StartClass::every ? 0 : 2)) pen += 10;
        if (page >= 1 && x.k2 + x.k3 + x.k4 == 0) pen += 10;
        // A stroke without one-way lines can also be drawn backwards from its end, so a single
        // valid start is impossible unless some line has a direction.
        if (x.starts == StartClass::one && x.k3 + x.k4 == 0) pen += 20;
      }
      pen += 40.0 * (std::max(0, ps.sMin - sMin) + std::max(0, sMin - ps.sMin) + std::abs(sMax - ps.sMax));
      if (pen > 0) return pen;
      for (int k = 0; k < count; ++k) {
        if (!realise(k)) pen += 30;
      }
      return pen;
    };
    double pen = penalty();
    // The moves only shift units, users or classes between two levels, so the page's budgets stay
    // exact at all times and the search has only to make the levels realisable and the step range
    // right.
    for (int iter = 0; iter < 20000 && pen > 0; ++iter) {
      std::vector<KindTarget> saved = t;
      const int move = random.below(4);
      int a = freeK[at(random.below(static_cast<int>(freeK.size())))];
      int b = freeK[at(random.below(static_cast<int>(freeK.size())))];
      if (a == b) continue;
      // Work on a level that cannot be realised most of the time.
      std::vector<int> failing;
      for (int k : freeK) {
        // Looks in the cache without calling realise, so this finds only targets already known to
        // fail and starts no new construction.
        const auto key = std::make_pair(pick[at(k)], keyOf(t[at(k)]));
        auto it = cache.find(key);
        if (it != cache.end() && !it->second) failing.push_back(k);
      }
      // Four times in five one of the two levels is replaced by a failing one, since changing
      // levels that already work seldom helps. The replacement can make both the same, hence the
      // second test.
      if (!failing.empty() && random.below(10) < 8) {
        const int f = failing[at(random.below(static_cast<int>(failing.size())))];
        if (random.below(2) == 0) a = f;
        else b = f;
        if (a == b) continue;
      }
      if (move <= 1) {
        // One unit of a kind from a to b, both users.
        const int j = random.below(3);
        int& from = kindOf(t[at(a)], j);
        int& to = kindOf(t[at(b)], j);
        // The giver must keep at least one unit and the receiver must already have one, so the
        // number of levels using the kind doesn't change.
        if (from < 2 || to < 1) continue;
        --from, ++to;
      } else if (move == 2) {
        std::swap(t[at(a)].starts, t[at(b)].starts);
      } else {
        // Hand a kind over from a user to a non-user.
        const int j = random.below(3);
        int& from = kindOf(t[at(a)], j);
        int& to = kindOf(t[at(b)], j);
        // The whole count passes to a level that has none: one user is lost and one gained, and
        // the number of lines is unchanged.
        if (from < 1 || to != 0) continue;
        std::swap(from, to);
      }
      const double p2 = penalty();
      // Accepting equal results lets the search drift across plateaus, and a 2 percent chance for
      // worse ones helps it out of dead ends. There is no cooling here.
      if (p2 <= pen || random.unit() < 0.02) {
        pen = p2;
      } else {
        t = saved;
      }
    }
    if (pen > 0) {
      std::fprintf(stderr, "page %d: kinds not met (penalty %.0f)\n", page, pen);
      for (int k = 0; k < count; ++k) {
        const Stat& s = stats_[at(pick[at(k)])];
        std::fprintf(stderr, "  slot %d %s n%d m%d odd%d: k2 %d k3 %d k4 %d class %d %s\n", slots[at(k)] + 1,
                     library_[at(pick[at(k)])].name.c_str(), s.n, s.m, s.odd, t[at(k)].k2, t[at(k)].k3, t[at(k)].k4,
                     static_cast<int>(t[at(k)].starts), realise(k) ? "ok" : "FAILED");
      }
      return false;
    }
    built.clear();
    for (int k = 0; k < count; ++k) {
      // The dereference holds because a zero penalty means realise succeeded for each slot. The
      // entries of built match slots one to one, which designPage relies on.
      DesignLevel lv = *realise(k);
      // placeOnlyStart has already ordered level 120, and ordering again would move its start away
      // from index 3. Level 31 must keep the point numbering it shares with level 3.
      if (t[at(k)].onlyStart < 0 && specialOf(slots[at(k)]) != Special::level31) lv = ordered(lv);
      built.push_back(lv);
    }
    return true;
  }

  // Whether figure i can have `d` doubled lines leaving `wantOdd` odd points (cached).
  bool parityFits(int i, int d, int wantOdd) {
    // Kept across rounds, which is valid because library indices don't change after construction.
    // The seed is made from the key's parts, so an answer doesn't depend on when it was asked.
    const auto key = std::make_tuple(i, d, wantOdd);
    auto it = parity_.find(key);
    if (it != parity_.end()) return it->second;
    DesignRandom rr(seed_ + static_cast<std::uint64_t>(i) * 7777 + static_cast<std::uint64_t>(d) * 31 + static_cast<std::uint64_t>(wantOdd));
    const bool ok = findDoubled(library_[at(i)], d, wantOdd, rr);
    parity_[key] = ok;
    return ok;
  }

  // Orders the points and moves the single valid start to the given index.
  static std::optional<DesignLevel> placeOnlyStart(const DesignLevel& level, int index) {
    DesignLevel lv = ordered(level);
    std::vector<int> starts;
    // Fails when the solver finds other than one valid start, or when the figure has no point at
    // the wanted index.
    if (startClassOf(lv, &starts) != StartClass::one || index >= static_cast<int>(lv.points.size())) return std::nullopt;
    const int s = starts[0];
    if (s == index) return lv;
    std::swap(lv.points[at(s)], lv.points[at(index)]);
    // Swapping the two points must be matched in the lines. With s = 1 and index = 3, a line from
    // 1 to 3 becomes one from 3 to 1, the same stroke in the same direction. The else keeps an end
    // just renumbered from being changed back.
    for (auto& l : lv.lines) {
      for (int* e : {&l.a, &l.b}) {
        if (*e == s) *e = index;
        else if (*e == index) *e = s;
      }
    }
    return lv;
  }

  std::uint64_t seed_;
  std::vector<Figure> library_;
  std::vector<Stat> stats_;
  int level31_ = -1;
  int level120_ = -1;
  std::map<int, DesignLevel> given_;
  std::vector<DesignLevel> levels_;
  std::set<int> used_;
  std::map<std::string, int> globalFamilies_;
  std::map<std::tuple<int, int, int>, bool> parity_;
  std::vector<std::string> pointKeys_;
  std::set<std::string> usedPointSets_;
  std::set<std::string> globalBases_;
};

// One plane as a constant array: a row per level of `per` entries each, commented with the
// level's number (and its name when `names` is set).
template <typename T>
void writePlane(std::ostringstream& o, const char* comment, const char* type, const char* name,
                const std::vector<T>& plane, const std::vector<DesignLevel>& levels,
                const std::vector<std::size_t>& per, bool names) {
  // The entries in `per` must add up to the plane's size, as one running position walks the plane
  // across all rows. Levels without entries get no row, which keeps the plane of exact coordinates
  // short.
  o << "\n// " << comment << "\nconstexpr std::array<" << type << ", " << plane.size() << "> " << name << " = {";
  std::size_t at = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (per[i] == 0) continue;
    o << "\n   ";
    // The cast makes byte values print as numbers; streamed directly, they would come out as
    // characters.
    for (std::size_t k = 0; k < per[i]; ++k, ++at) o << " " << static_cast<int>(plane[at]) << ",";
    o << "  // " << i + 1;
    if (names) o << " " << levels[i].name;
  }
  o << "\n};\n";
}

// The constant data source in the catalogue's compact form (levels/packed_catalogue.h); empty
// when a level does not fit that form.
std::string dataSource(const std::vector<DesignLevel>& levels, std::uint64_t seed) {
  std::vector<LevelGraph> graphs;
  for (const DesignLevel& lv : levels) graphs.push_back(graphOf(lv));
  // The planes run through the levels in catalogue order, so the row lengths gathered below have
  // to be counted in that same order.
  const std::optional<PackedPlanes> packed = packCatalogue(graphs);
  if (!packed) return {};
  std::vector<std::size_t> twos, points, lines, exact;
  std::size_t point = 0;
  for (const DesignLevel& lv : levels) {
    twos.push_back(2);
    points.push_back(lv.points.size());
    lines.push_back(lv.lines.size());
    std::size_t escapes = 0;
    for (std::size_t k = 0; k < lv.points.size(); ++k, ++point) {
      // A coordinate that doesn't fit the grid is marked in its plane and its real value stored in
      // the exact plane. A point contributes 0, 1 or 2, and the sum is the level's row length
      // there.
      escapes += (packed->xs[point] == PackedCatalogue::kExactCoordinate) +
                 (packed->ys[point] == PackedCatalogue::kExactCoordinate);
    }
    exact.push_back(escapes);
  }
  std::ostringstream o;
  o << "// The catalogue's constant data: 120 level records in their compact form, compiled into the\n"
       "// program and expanded once, on the first call of levelData().\n"
       "//\n"
       "// GENERATED by tools/level_generator (seed " << seed << "); the committed file is the catalogue.\n"
       "// Hand edits are lost on the next run: change the generator instead.\n"
       "//\n"
       "// The planes are those levels/packed_catalogue.h describes, one row per level; a check at\n"
       "// compile time proves that they agree with each other.\n"
       "\n"
       "#include \"levels/level_data.h\"\n"
       "\n"
       "#include <array>\n"
       "#include <cstdint>\n"
       "\n"
       "namespace tracery {\n"
       "\n"
       "namespace {\n";
  writePlane(o, "Points, then lines, of each level.", "std::uint8_t", "kCounts", packed->counts, levels, twos, true);
  writePlane(o, "Each point's x, in grid steps.", "std::uint8_t", "kXs", packed->xs, levels, points, false);
  writePlane(o, "Each point's y, in grid steps after the previous point's.", "std::uint8_t", "kYs", packed->ys, levels, points, false);
  writePlane(o, "The coordinates off the grid.", "std::int16_t", "kExact", packed->exact, levels, exact, false);
  writePlane(o, "Each line's lower point, after the previous line's.", "std::uint8_t", "kLineStarts", packed->lineStarts,
             levels, lines, false);
  writePlane(o, "Each line's higher point after its lower one, its direction and its kind.", "std::uint8_t", "kLineEnds", packed->lineEnds, levels,
             lines, false);
  // The generated file checks itself when it is compiled: a wrong number of levels or planes that
  // disagree stop the build.
  o << "\nconstexpr PackedCatalogue kPacked{kCounts, kXs, kYs, kExact, kLineStarts, kLineEnds};\n"
       "static_assert(kPacked.levels() == 120, \"the catalogue holds 120 levels\");\n"
       "static_assert(kPacked.wellFormed(), \"the catalogue's planes agree with each other\");\n"
       "\n"
       "}  // namespace\n"
       "\n"
       "PackedCatalogue packedLevelData() { return kPacked; }\n"
       "\n"
       "std::span<const LevelRecord> levelData() {\n"
       "  // Expanded on the first call; never freed, as the records live as long as the process.\n"
       "  static const ExpandedCatalogue* const expanded = new ExpandedCatalogue(kPacked);\n"
       "  return expanded->records();\n"
       "}\n"
       "\n"
       "}  // namespace tracery\n";
  return o.str();
}

// A quick contact sheet as SVG, for reviewing designs before the levels tool draws them.
std::string sheetSvg(const std::vector<DesignLevel>& levels) {
  const int cols = 10;
  const double scale = 0.3;
  const int cw = 150, ch = 230;
  std::ostringstream o;
  // Rounds up, so a partly filled last row still gets its height: 120 levels need 12 rows and 121
  // would need 13.
  const int rows = (static_cast<int>(levels.size()) + cols - 1) / cols;
  o << "<svg xmlns='http://www.w3.org/2000/svg' width='" << cols * cw << "' height='" << rows * ch << "'>\n";
  o << "<rect width='100%' height='100%' fill='#202028'/>\n";
  // Indexed by line kind; kinds start at 1, so the first entry is just a filler.
  const char* colour[5] = {"", "#33dddd", "#ee3333", "#dddd33", "#ee33ee"};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double ox = static_cast<double>(i % cols) * cw + 3;
    // Shifts the drawing up by 20, as levels leave their top empty: a point at y = 120 lands 120 *
    // 0.3 - 20 = 16 units below the cell's top, and one at y = 640 at 172, clear of the caption.
    const double oy = static_cast<double>(i / cols) * ch - 20;
    const auto& lv = levels[i];
    o << "<rect x='" << ox << "' y='" << oy + 20 << "' width='" << 480 * scale << "' height='" << 220 << "' fill='none' stroke='#444'/>\n";
    for (const auto& l : lv.lines) {
      const auto& a = lv.points[at(l.a)];
      const auto& b = lv.points[at(l.b)];
      o << "<line x1='" << ox + a.x * scale << "' y1='" << oy + a.y * scale << "' x2='" << ox + b.x * scale << "' y2='"
        << oy + b.y * scale << "' stroke='" << colour[l.kind] << "' stroke-width='2'/>\n";
      if (l.kind >= 3) {
        // The dot sits 60 percent of the way from a to b, so it lies nearer the end the stroke
        // must run to.
        const double mx = ox + (a.x * 0.4 + b.x * 0.6) * scale;
        const double my = oy + (a.y * 0.4 + b.y * 0.6) * scale;
        o << "<circle cx='" << mx << "' cy='" << my << "' r='3' fill='" << colour[l.kind] << "'/>\n";
      }
    }
    for (const auto& p : lv.points) {
      o << "<circle cx='" << ox + p.x * scale << "' cy='" << oy + p.y * scale << "' r='3' fill='white'/>\n";
    }
    o << "<text x='" << ox + 4 << "' y='" << oy + 236 << "' fill='white' font-size='12'>" << i + 1 << " " << lv.name
      << " s" << stepsOf(lv) << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

// The library as a sheet, for reviewing families.
std::vector<DesignLevel> libraryAsLevels(const std::vector<Figure>& lib) {
  std::vector<DesignLevel> out;
  for (const auto& f : lib) {
    DesignLevel lv{f.name, f.points, {}};
    // Kind 1 throughout, since library figures have no kinds yet; they are all drawn in the plain
    // colour.
    for (const auto& l : f.lines) lv.lines.push_back({l.a, l.b, 1});
    out.push_back(lv);
  }
  return out;
}

// Returns 0 on success, 1 when the catalogue is incomplete or can't be written, and 2 for wrong
// arguments. Progress and errors go to the error stream.
int run(int argc, char** argv) {
  std::uint64_t seed = 4;  // the committed catalogue's seed
  std::string out;
  std::string svg;
  std::string librarySvg;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without a value fails the i + 1 test and ends in the usage message.
    if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--svg" && i + 1 < argc) svg = argv[++i];
    else if (a == "--library-svg" && i + 1 < argc) librarySvg = argv[++i];
    else {
      std::cerr << "usage: tracery_level_generator [--seed N] [--out FILE] [--svg FILE] [--library-svg FILE]\n";
      return 2;
    }
  }
  std::vector<Figure> lib = figureLibrary();
  std::cerr << "library: " << lib.size() << " figures\n";
  if (std::getenv("LIBRARY_STATS")) {
    std::map<std::pair<int, int>, int> hist;
    std::map<std::string, int> fams;
    for (const auto& f : lib) ++hist[{static_cast<int>(f.points.size()), static_cast<int>(f.lines.size())}], ++fams[familyOf(f)];
    for (const auto& [k, c] : hist) std::cerr << k.first << "/" << k.second << ":" << c << " ";
    std::cerr << "\n";
    for (const auto& [k, c] : fams) std::cerr << k << ":" << c << " ";
    for (const auto& f : lib) {
      // The same limit as the second page's wish in figurePenalty, so this lists the figures able
      // to satisfy it.
      if (statOf(f).longest > 655.5) std::cerr << "\nlong: " << f.name << " n" << f.points.size() << " m" << f.lines.size();
    }
    std::cerr << "\n";
  }
  if (!librarySvg.empty()) {
    // Must come before the library is moved into the planner, which leaves lib without its
    // figures.
    std::ofstream(librarySvg) << sheetSvg(libraryAsLevels(lib));
  }
  Planner planner(seed, std::move(lib));
  bool ok = planner.run();
  // Zero-based slots, so 4 and 24 are levels 5 and 25. The rows move before clearArrows runs, so
  // arrows are judged on the final points.
  if (ok && !(planner.placeOddValue(4, 233) && planner.placeOddValue(24, 148))) {
    std::cerr << "levels 5 and 25 have no row that can take their odd values\n";
    ok = false;
  }
  if (ok && !planner.clearArrows()) ok = false;
  const auto& levels = planner.levels();
  int problems = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].points.empty()) continue;
    // Checks the finished levels once more, fixed records included, because rows and kinds may
    // have changed after the pages were designed. A single message is enough to withhold the
    // output.
    for (const auto& msg : ruleProblems(levels[i], static_cast<int>(i) + 1)) {
      std::cerr << msg << "\n";
      ++problems;
    }
  }
  // Written even when the design failed, so that the incomplete result can be looked at; only the
  // data source is withheld.
  if (!svg.empty()) std::ofstream(svg) << sheetSvg(levels);
  if (!ok || problems > 0) {
    std::cerr << "catalogue not complete: nothing written\n";
    return 1;
  }
  if (!out.empty()) {
    const std::string source = dataSource(levels, seed);
    if (source.empty()) {
      std::cerr << "a level does not fit the catalogue's compact form: nothing written\n";
      return 1;
    }
    std::ofstream f(out);
    f << source;
    // Also catches a file that couldn't be opened, because writing to it leaves the stream in a
    // failed state.
    if (!f) {
      std::cerr << "cannot write " << out << "\n";
      return 1;
    }
    std::cerr << "wrote " << out << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace tracery

int main(int argc, char** argv) { return tracery::run(argc, argv); }
