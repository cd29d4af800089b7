#include "figures/daily_figure.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "figures/civil_date.h"
#include "figures/design_random.h"
#include "figures/kind_assignment.h"
#include "levels/point_sets.h"

namespace tracery {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Monday about the catalogue's first page (plain lines, 7.6 points and 11.3 lines a level),
// Sunday about its last (15.1 points, 24.9 lines, every kind, often a single start).
constexpr DailyPlan kPlans[7] = {
    {6, 9, 8, 12, 0, 0, 0, {StartClass::two, StartClass::every}},
    {7, 10, 10, 15, 2, 0, 0, {StartClass::two, StartClass::two}},
    {8, 12, 13, 18, 2, 3, 0, {StartClass::two, StartClass::one}},
    {8, 12, 14, 20, 1, 2, 2, {StartClass::one, StartClass::two}},
    {9, 13, 16, 21, 4, 1, 3, {StartClass::two, StartClass::every}},
    {10, 14, 18, 24, 4, 2, 3, {StartClass::two, StartClass::one}},
    {12, 18, 20, 28, 5, 2, 3, {StartClass::one, StartClass::one}},
};

// Tries before a day falls back to a plainer plan, and attempts of each kind assignment.
constexpr int kFigureTries = 400;
constexpr int kKindAttempts = 60;

// A lattice centred on the frame: points and the lines between neighbours.
struct Lattice {
  std::vector<SketchPoint> points;
  std::vector<SketchLine> edges;
};

// The frame a figure may fill: 280 to 400 wide, 325 to 540 high (centred on x = 240 and
// y = 380, like most of the catalogue), spacings that keep every angle wide.
struct Spacing {
  int count;
  int step;
};

std::vector<Spacing> spacings(int lo, int hi, int minCount, int maxCount) {
  std::vector<Spacing> out;
  for (int count = minCount; count <= maxCount; ++count) {
    for (int step = 80; step <= 200; step += 20) {
      const int span = (count - 1) * step;
      if (span >= lo && span <= hi) out.push_back({count, step});
    }
  }
  return out;
}

// A square lattice with both diagonals of every cell, or a triangular one (rows offset by half
// a step, every point joined to its neighbours in its row and the two below).
Lattice makeLattice(DesignRandom& random) {
  static const std::vector<Spacing> kColumns = spacings(280, 400, 3, 5);
  static const std::vector<Spacing> kRows = spacings(325, 540, 4, 7);
  const bool triangular = random.below(3) == 0;
  Spacing c = kColumns[at(random.below(static_cast<int>(kColumns.size())))];
  Spacing r = kRows[at(random.below(static_cast<int>(kRows.size())))];
  // Cells neither too flat nor too tall, so lines meet at wide angles.
  for (int guard = 0; guard < 16 && (r.step * 2 < c.step || r.step > c.step * 2); ++guard) {
    r = kRows[at(random.below(static_cast<int>(kRows.size())))];
  }
  const int x0 = 240 - (c.count - 1) * c.step / 2;
  const int y0 = 380 - (r.count - 1) * r.step / 2;
  // Rows are runs of consecutive points: row j is rowStart[j] up to rowStart[j + 1].
  Lattice l;
  std::vector<int> rowStart(at(r.count) + 1);
  for (int j = 0; j < r.count; ++j) {
    rowStart[at(j)] = static_cast<int>(l.points.size());
    const bool offset = triangular && j % 2 == 1;
    const int count = offset ? c.count - 1 : c.count;
    for (int i = 0; i < count; ++i) {
      l.points.push_back({x0 + i * c.step + (offset ? c.step / 2 : 0), y0 + j * r.step});
    }
  }
  rowStart[at(r.count)] = static_cast<int>(l.points.size());
  for (int j = 0; j < r.count; ++j) {
    const int row = rowStart[at(j)], rowSize = rowStart[at(j + 1)] - row;
    for (int i = 0; i + 1 < rowSize; ++i) l.edges.push_back({row + i, row + i + 1});
    if (j + 1 == r.count) continue;
    const int next = rowStart[at(j + 1)], nextSize = rowStart[at(j + 2)] - next;
    if (triangular) {
      // Offset rows: point i of the wide row sits between points i - 1 and i of the narrow one.
      const bool wide = rowSize > nextSize;
      for (int i = 0; i < rowSize; ++i) {
        for (const int d : {-1, 0}) {
          const int k = i + (wide ? d : d + 1);
          if (k >= 0 && k < nextSize) l.edges.push_back({row + i, next + k});
        }
      }
    } else {
      for (int i = 0; i < rowSize; ++i) {
        l.edges.push_back({row + i, next + i});
        if (i + 1 < rowSize) {
          l.edges.push_back({row + i, next + i + 1});
          l.edges.push_back({row + i + 1, next + i});
        }
      }
    }
  }
  return l;
}

// Whether the lines reach every point of `chosen` from the first.
bool connected(const std::vector<char>& chosen, const std::vector<SketchLine>& lines, const std::vector<char>& kept) {
  const std::size_t n = chosen.size();
  PointSets sets(n);
  for (std::size_t e = 0; e < lines.size(); ++e) {
    if (kept[e]) sets.join(lines[e].a, lines[e].b);
  }
  int first = -1;
  for (std::size_t p = 0; p < n; ++p) {
    if (!chosen[p]) continue;
    if (first < 0) first = sets.find(static_cast<int>(p));
    else if (sets.find(static_cast<int>(p)) != first) return false;
  }
  return true;
}

// A mirror-symmetric figure cut from a lattice to the plan's size: a connected patch of
// points grown from one, then the lines between them thinned (odd points first, so few
// doubled lines are needed) while every point keeps two lines and the figure stays whole.
std::optional<Figure> cutFigure(const DailyPlan& plan, DesignRandom& random) {
  const Lattice l = makeLattice(random);
  const int n = static_cast<int>(l.points.size());
  const std::vector<int> mirror = mirrorPoints(l.points);  // every lattice point has one
  const int wantPoints = plan.minPoints + random.below(plan.maxPoints - plan.minPoints + 1);
  const int wantLines = plan.minLines + random.below(plan.maxLines - plan.minLines + 1);

  std::vector<char> chosen(at(n), 0);
  int count = 0;
  auto add = [&](int p) {
    for (const int q : {p, mirror[at(p)]}) {
      if (!chosen[at(q)]) chosen[at(q)] = 1, ++count;
    }
  };
  // From a point of the top row, grown now downwards, now outwards, now anywhere, so that the
  // patch spans the height and width a figure needs.
  {
    std::vector<int> top;
    for (int p = 0; p < n; ++p) {
      if (l.points[at(p)].y == l.points[0].y) top.push_back(p);
    }
    add(top[at(random.below(static_cast<int>(top.size())))]);
  }
  for (int guard = 0; guard < 4 * n && count < wantPoints; ++guard) {
    std::vector<int> frontier;
    for (const SketchLine& e : l.edges) {
      if (chosen[at(e.a)] != chosen[at(e.b)]) frontier.push_back(chosen[at(e.a)] ? e.b : e.a);
    }
    if (frontier.empty()) break;
    int p = frontier[at(random.below(static_cast<int>(frontier.size())))];
    const int way = random.below(3);
    for (const int q : frontier) {
      if (way == 0 && l.points[at(q)].y > l.points[at(p)].y) p = q;
      if (way == 1 && std::abs(l.points[at(q)].x - 240) > std::abs(l.points[at(p)].x - 240)) p = q;
    }
    if (count + (mirror[at(p)] == p ? 1 : 2) > plan.maxPoints) continue;
    add(p);
  }
  if (count < plan.minPoints) return std::nullopt;

  std::vector<SketchLine> lines;
  for (const SketchLine& e : l.edges) {
    if (chosen[at(e.a)] && chosen[at(e.b)]) lines.push_back(e);
  }
  std::vector<char> kept(lines.size(), 1);
  std::vector<int> degree(at(n), 0);
  for (const SketchLine& e : lines) ++degree[at(e.a)], ++degree[at(e.b)];
  // Lines in mirror groups: a line and its image go together.
  const std::vector<LineGroup> groups = mirrorGroups(lines, mirror);
  int lineCount = static_cast<int>(lines.size());
  // Removes a group when every end keeps two lines and the figure stays whole.
  auto tryRemove = [&](const LineGroup& g) {
    if (lineCount - g.size < plan.minLines) return false;
    for (const int e : g) kept[at(e)] = 0, --degree[at(lines[at(e)].a)], --degree[at(lines[at(e)].b)];
    bool ok = connected(chosen, lines, kept);
    for (const int e : g) ok = ok && degree[at(lines[at(e)].a)] >= 2 && degree[at(lines[at(e)].b)] >= 2;
    if (ok) {
      lineCount -= g.size;
      return true;
    }
    for (const int e : g) kept[at(e)] = 1, ++degree[at(lines[at(e)].a)], ++degree[at(lines[at(e)].b)];
    return false;
  };
  std::vector<int> order(groups.size());
  std::iota(order.begin(), order.end(), 0);
  random.shuffle(order);
  const int mendable = 2 + 2 * (plan.k2 + plan.k4);
  auto oddCount = [&] {
    int odd = 0;
    for (int p = 0; p < n; ++p) odd += chosen[at(p)] && degree[at(p)] % 2;
    return odd;
  };
  for (const int gi : order) {
    if (oddCount() <= mendable) break;
    const LineGroup& g = groups[at(gi)];
    const bool oddEnds = std::all_of(g.begin(), g.end(), [&](int e) {
      return degree[at(lines[at(e)].a)] % 2 == 1 && degree[at(lines[at(e)].b)] % 2 == 1;
    });
    if (oddEnds) tryRemove(g);
  }
  for (const int gi : order) {
    if (lineCount <= wantLines) break;
    if (kept[at(groups[at(gi)].line[0])]) tryRemove(groups[at(gi)]);
  }
  if (lineCount < plan.minLines || lineCount > plan.maxLines || oddCount() > mendable) return std::nullopt;
  // What of the readability check (figureFlaw) a cut can still fail. A whole lattice passes its
  // checks of spacing, lengths, angles and crossings (steps of 80 to 200 keep every angle above
  // 20 degrees, diagonals cross only at cell centres, far apart), and each of those holds for
  // any part of a figure that passes it; the counts are the plan's, inside the frame's limits.
  // Left are the size, the ends of the lines and the wholeness.
  int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
  for (int p = 0; p < n; ++p) {
    if (!chosen[at(p)]) continue;
    if (degree[at(p)] < 2) return std::nullopt;
    const SketchPoint& q = l.points[at(p)];
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  if (x1 - x0 < 280 || x1 - x0 > 400 || y1 - y0 < 325 || y1 - y0 > 560 || !connected(chosen, lines, kept)) {
    return std::nullopt;
  }

  Figure f;
  f.name = "daily";
  std::vector<int> index(at(n), -1);
  for (int p = 0; p < n; ++p) {
    if (!chosen[at(p)]) continue;
    index[at(p)] = static_cast<int>(f.points.size());
    f.points.push_back(l.points[at(p)]);
  }
  for (std::size_t e = 0; e < lines.size(); ++e) {
    if (kept[e]) f.lines.push_back({index[at(lines[e].a)], index[at(lines[e].b)]});
  }
  return f;
}

// A figure for the plan with its kinds, or nothing after kFigureTries tries.
std::optional<DesignLevel> design(const DailyPlan& plan, DesignRandom& random) {
  for (int attempt = 0; attempt < kFigureTries; ++attempt) {
    const std::optional<Figure> f = cutFigure(plan, random);
    if (!f) continue;
    StartClass starts = plan.starts[at(random.below(2))];
    // Without doubled lines the figure's own odd points decide: none, every point a start.
    if (plan.k2 + plan.k4 == 0 && plan.k3 == 0) starts = oddPoints(*f) == 0 ? StartClass::every : StartClass::two;
    const KindTarget target{plan.k2, plan.k3, plan.k4, starts, -1, true};
    std::optional<DesignLevel> level = assignClearKinds(*f, target, random, kKindAttempts);
    if (!level) continue;
    // The catalogue's rules need no second asking: a cut of a lattice keeps its points apart
    // and clear of lines inside the frame, whole, every point on two lines or more; and the
    // kinds come with the start class the plan asks for, so some stroke finishes the figure.
    DesignLevel out = ordered(*level);
    if (arrowsRead(out)) return out;
  }
  return std::nullopt;
}

}  // namespace

const DailyPlan& dailyPlan(int weekday) { return kPlans[at(std::clamp(weekday, 0, 6))]; }

DesignLevel dailyFigure(int day) {
  DesignRandom random(static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) * 0x2545F4914F6CDD1Dull + 0xDA11Eull);
  const DailyPlan& plan = dailyPlan(weekdayOf(day));
  if (std::optional<DesignLevel> level = design(plan, random)) return std::move(*level);
  // Never seen over the years tested; still, a day always has a figure: the plan's size with
  // plain lines, and at the last the catalogue's first triangle.
  DailyPlan plain = plan;
  plain.k2 = plain.k3 = plain.k4 = 0;
  plain.starts = {StartClass::two, StartClass::every};
  if (std::optional<DesignLevel> level = design(plain, random)) return std::move(*level);
  return DesignLevel{"daily", {{80, 600}, {240, 160}, {400, 600}}, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}}};
}

}  // namespace tracery
