/*
 * Turns a designed level into the forms other code takes and answers questions about it. graphOf
 * feeds the solver, the rule check and the arrow test, while figureOf drops the kinds for work
 * that needs only points and lines. Lines name their points by index, so reordering the points
 * means rewriting every line end, as ordered does. No state is kept between calls, and line ends
 * must be valid point indices wherever they are used to index.
 */
#include "figures/design_level.h"

#include <algorithm>
#include <numeric>

#include "levels/level_rules.h"
#include "levels/level_solver.h"
#include "levels/owned_record.h"
#include "platform/stable_sort.h"

namespace tracery {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

bool sameDesign(const DesignLevel& a, const DesignLevel& b) {
  auto samePoints = std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(),
                               [](const SketchPoint& p, const SketchPoint& q) { return p.x == q.x && p.y == q.y; });
  return samePoints && a.lines == b.lines;
}

// Tries every pair of points. A point at x = 240 is its own image, and (100, 60) pairs with (380,
// 60).
std::vector<int> mirrorPoints(const std::vector<SketchPoint>& pts) {
  std::vector<int> mirror(pts.size(), -1);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    for (std::size_t j = 0; j < pts.size(); ++j) {
      if (pts[j].x == 480 - pts[i].x && pts[j].y == pts[i].y) mirror[i] = static_cast<int>(j);
    }
  }
  return mirror;
}

Figure figureOf(const DesignLevel& level) {
  Figure f{level.name, level.points, {}};
  for (const auto& l : level.lines) f.lines.push_back({l.a, l.b});
  return f;
}

LevelGraph graphOf(const DesignLevel& level) {
  LevelGraph g;
  for (const auto& p : level.points) g.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  for (const auto& l : level.lines) g.lines.push_back({l.a, l.b, l.kind});
  return g;
}

StartClass startClassOf(const DesignLevel& level, std::vector<int>* starts) {
  const auto s = validStarts(graphOf(level));
  if (starts) *starts = s;
  // Tested before the fixed counts, so a level where every point is a valid start gets this class
  // whatever its size.
  if (s.size() == level.points.size()) return StartClass::every;
  if (s.size() == 2) return StartClass::two;
  if (s.size() == 1) return StartClass::one;
  return StartClass::other;
}

int stepsOf(const DesignLevel& level) {
  int steps = 0;
  for (const auto& l : level.lines) steps += passesNeeded(l.kind);
  return steps;
}

std::vector<std::string> ruleProblems(const DesignLevel& level, int levelNumber) {
  const OwnedRecord record(graphOf(level));
  std::vector<std::string> out;
  for (const auto& v : checkLevel(record.record(), levelNumber)) out.push_back(v.message);
  return out;
}

std::vector<int> degreesOf(const Figure& f) {
  std::vector<int> deg(f.points.size(), 0);
  for (const auto& l : f.lines) ++deg[at(l.a)], ++deg[at(l.b)];
  return deg;
}

int oddCount(const std::vector<int>& counts) {
  // Suits counts of zero or more: a negative odd number would give -1 here, not 1.
  return static_cast<int>(std::count_if(counts.begin(), counts.end(), [](int d) { return d % 2 == 1; }));
}

int oddPoints(const Figure& f) { return oddCount(degreesOf(f)); }

std::vector<LineGroup> mirrorGroups(const std::vector<SketchLine>& lines, const std::vector<int>& mirror) {
  // The last line joining a and b either way, or -1.
  auto lineJoining = [&](int a, int b) {
    // minmax returns references, here to the lambda's own a and b, which live as long as ends
    // does.
    const auto ends = std::minmax(a, b);
    for (std::size_t i = lines.size(); i-- > 0;) {
      if (std::minmax(lines[i].a, lines[i].b) == ends) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<char> done(lines.size(), 0);
  std::vector<LineGroup> groups;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (done[i]) continue;
    // Marked before the search, so a line that is its own image is not paired with itself.
    done[i] = 1;
    LineGroup g{{static_cast<int>(i), -1}, 1};
    const int ma = mirror[at(lines[i].a)];
    const int mb = mirror[at(lines[i].b)];
    if (ma >= 0 && mb >= 0) {
      const int image = lineJoining(ma, mb);
      // An image already taken is left alone, which keeps each line in exactly one group even when
      // several lines join the same points.
      if (image >= 0 && !done[at(image)]) {
        done[at(image)] = 1;
        g.line[g.size++] = image;
      }
    }
    groups.push_back(g);
  }
  return groups;
}

DesignLevel ordered(const DesignLevel& level) {
  const std::size_t n = level.points.size();
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  platform::stableSort(order, [&](int i, int j) {
    const auto& p = level.points[at(i)];
    const auto& q = level.points[at(j)];
    return std::make_pair(p.y, p.x) < std::make_pair(q.y, q.x);
  });
  // The inverse of order: from old index to new. Points with y 300, 50, 100 give order {1, 2, 0}
  // and index {2, 0, 1}.
  std::vector<int> index(n);
  DesignLevel out;
  out.name = level.name;
  for (std::size_t k = 0; k < n; ++k) {
    index[at(order[k])] = static_cast<int>(k);
    out.points.push_back(level.points[at(order[k])]);
  }
  for (const auto& l : level.lines) {
    DesignLine nl{index[at(l.a)], index[at(l.b)], l.kind};
    // Kinds 1 and 2 have no direction, so their smaller index goes first; the others keep a and b,
    // which hold their direction.
    if ((nl.kind == 1 || nl.kind == 2) && nl.a > nl.b) std::swap(nl.a, nl.b);
    out.lines.push_back(nl);
  }
  platform::stableSort(out.lines, [](const DesignLine& x, const DesignLine& y) {
    return std::make_pair(std::min(x.a, x.b), std::max(x.a, x.b)) < std::make_pair(std::min(y.a, y.b), std::max(y.a, y.b));
  });
  return out;
}

bool arrowsRead(const DesignLevel& level) {
  const LevelGraph g = graphOf(level);
  for (std::size_t i = 0; i < g.lines.size(); ++i) {
    if (!isTwoWay(g.lines[i].kind) && !arrowSpotClear(g, i)) return false;
  }
  return true;
}

}  // namespace tracery
