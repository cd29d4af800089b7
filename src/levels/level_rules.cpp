#include "levels/level_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <string_view>

#include "levels/joined_text.h"
#include "levels/level_solver.h"
#include "levels/plane_geometry.h"
#include "levels/point_sets.h"
#include "platform/float_text.h"
#include "platform/stable_sort.h"

namespace tracery {

namespace {

// The fixed records, written out independently of the catalogue data.
namespace g001 {
constexpr float p0[] = {80, 600}, p1[] = {240, 160}, p2[] = {400, 600};
constexpr float l0[] = {0, 1}, l1[] = {1, 2}, l2[] = {2, 0};
constexpr LevelEntry points[] = {p0, p1, p2};
constexpr LevelEntry lines[] = {l0, l1, l2};
}  // namespace g001
namespace g002 {
constexpr float p0[] = {80, 600}, p1[] = {80, 160}, p2[] = {400, 160}, p3[] = {400, 600};
constexpr float l0[] = {0, 1}, l1[] = {1, 2}, l2[] = {2, 3}, l3[] = {3, 0}, l4[] = {0, 2};
constexpr LevelEntry points[] = {p0, p1, p2, p3};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace g002
namespace g003 {
constexpr float p0[] = {120, 560}, p1[] = {60, 320}, p2[] = {240, 160}, p3[] = {430, 320}, p4[] = {360, 560};
constexpr float l0[] = {0, 2}, l1[] = {2, 4}, l2[] = {4, 1}, l3[] = {1, 3}, l4[] = {3, 0};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace g003
namespace g019 {
constexpr float p0[] = {80, 640}, p1[] = {120, 160}, p2[] = {360, 160}, p3[] = {400, 640}, p4[] = {240, 360};
constexpr float l0[] = {0, 1, 2}, l1[] = {1, 2}, l2[] = {2, 3, 2}, l3[] = {3, 0}, l4[] = {2, 4}, l5[] = {1, 4};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4, l5};
}  // namespace g019
namespace g041 {
constexpr float p0[] = {80, 200}, p1[] = {80, 640}, p2[] = {400, 640}, p3[] = {400, 200};
constexpr float l0[] = {1, 0, 3}, l1[] = {1, 2}, l2[] = {2, 3}, l3[] = {3, 0}, l4[] = {0, 2, 3};
constexpr LevelEntry points[] = {p0, p1, p2, p3};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4};
}  // namespace g041
namespace g061 {
constexpr float p0[] = {80, 200}, p1[] = {240, 600}, p2[] = {400, 200};
constexpr float l0[] = {0, 1, 4}, l1[] = {1, 2}, l2[] = {2, 0, 3};
constexpr LevelEntry points[] = {p0, p1, p2};
constexpr LevelEntry lines[] = {l0, l1, l2};
}  // namespace g061
namespace g108 {
constexpr float p0[] = {240, 600}, p1[] = {200, 640}, p2[] = {120, 640}, p3[] = {160, 600}, p4[] = {170, 400}, p5[] = {120, 400}, p6[] = {120, 240}, p7[] = {40, 240}, p8[] = {40, 400}, p9[] = {80, 360}, p10[] = {80, 200}, p11[] = {160, 200}, p12[] = {200, 200}, p13[] = {200, 120}, p14[] = {280, 120}, p15[] = {280, 200}, p16[] = {320, 200}, p17[] = {400, 200}, p18[] = {440, 240}, p19[] = {440, 400}, p20[] = {400, 360}, p21[] = {360, 240}, p22[] = {360, 400}, p23[] = {310, 400}, p24[] = {320, 600}, p25[] = {360, 640}, p26[] = {280, 640}, p27[] = {240, 400}, p28[] = {240, 320}, p29[] = {240, 240};
constexpr float l0[] = {27, 0, 4}, l1[] = {0, 1}, l2[] = {1, 2}, l3[] = {2, 3}, l4[] = {3, 4}, l5[] = {4, 5, 2}, l6[] = {5, 6}, l7[] = {7, 8}, l8[] = {8, 9}, l9[] = {9, 10}, l10[] = {10, 7, 2}, l11[] = {10, 11}, l12[] = {11, 6}, l13[] = {6, 29}, l14[] = {11, 12, 2}, l15[] = {12, 13}, l16[] = {13, 14, 3}, l17[] = {14, 15}, l18[] = {15, 12}, l19[] = {15, 16, 2}, l20[] = {16, 17}, l21[] = {17, 18, 2}, l22[] = {18, 19}, l23[] = {19, 20}, l24[] = {20, 17}, l25[] = {21, 22}, l26[] = {22, 23, 2}, l27[] = {23, 27}, l28[] = {22, 28}, l29[] = {28, 5}, l30[] = {28, 29, 2}, l31[] = {29, 21}, l32[] = {0, 26}, l33[] = {26, 25}, l34[] = {25, 24}, l35[] = {24, 23}, l36[] = {16, 21}, l37[] = {4, 27}, l38[] = {6, 7}, l39[] = {21, 18};
constexpr LevelEntry points[] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28, p29};
constexpr LevelEntry lines[] = {l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14, l15, l16, l17, l18, l19, l20, l21, l22, l23, l24, l25, l26, l27, l28, l29, l30, l31, l32, l33, l34, l35, l36, l37, l38, l39};
}  // namespace g108
constexpr GivenRecord kGiven[] = {
    {1, {{g001::points, g001::lines}}},
    {2, {{g002::points, g002::lines}}},
    {3, {{g003::points, g003::lines}}},
    {19, {{g019::points, g019::lines}}},
    {41, {{g041::points, g041::lines}}},
    {61, {{g061::points, g061::lines}}},
    {108, {{g108::points, g108::lines}}},
};

// Appends the shortest text that reads back as the same float ("80", "80.5", "nan").
void appendNum(std::string& out, float v) {
  if (std::isnan(v)) {
    out += "nan";
  } else {
    out += platform::formatFloat(v);
  }
}

// Appends an entry as "(80, 600)".
void appendEntry(std::string& out, const LevelEntry& e) {
  out += '(';
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (i) out += ", ";
    appendNum(out, e[i]);
  }
  out += ')';
}

std::string entryText(const LevelEntry& e) {
  std::string s;
  appendEntry(s, e);
  return s;
}

bool whole(float v) { return std::isfinite(v) && std::trunc(v) == v; }

constexpr int kMinPoints = 3, kMaxPoints = 30, kMinLines = 3, kMaxLines = 40;
constexpr float kMinX = 30, kMaxX = 440, kMinY = 110, kMaxY = 680;
constexpr double kMinPointGap = 40;  // between two points
constexpr double kMinLineGap = 22;   // between a point and a line not ending at it

double distance(GraphPoint p, GraphPoint q) { return planeLength(double(p.x) - q.x, double(p.y) - q.y); }

double distanceToSegment(double px, double py, GraphPoint a, GraphPoint b) {
  return tracery::distanceToSegment(px, py, a.x, a.y, b.x, b.y);
}

double distanceToSegment(GraphPoint p, GraphPoint a, GraphPoint b) { return distanceToSegment(p.x, p.y, a, b); }

bool joinsPoints(const LevelGraph& g, const GraphLine& l) {
  const int n = static_cast<int>(g.points.size());
  return l.a >= 0 && l.a < n && l.b >= 0 && l.b < n;
}

// The nearest other line to line `line`'s midpoint: its index and distance (index -1 when none).
std::pair<int, double> nearestToMidpoint(const LevelGraph& g, std::size_t line) {
  std::pair<int, double> nearest{-1, 0};
  const GraphLine& l = g.lines[line];
  if (!joinsPoints(g, l)) return nearest;
  const GraphPoint a = g.points[static_cast<std::size_t>(l.a)], b = g.points[static_cast<std::size_t>(l.b)];
  const double mx = (double(a.x) + b.x) / 2, my = (double(a.y) + b.y) / 2;
  for (std::size_t j = 0; j < g.lines.size(); ++j) {
    const GraphLine& o = g.lines[j];
    if (j == line || !joinsPoints(g, o)) continue;
    const double d =
        distanceToSegment(mx, my, g.points[static_cast<std::size_t>(o.a)], g.points[static_cast<std::size_t>(o.b)]);
    if (nearest.first < 0 || d < nearest.second) nearest = {static_cast<int>(j), d};
  }
  return nearest;
}

// Appends a distance to one decimal, as formatFixed(v, 1) writes it (the exact binary value rounded,
// ties to even) for every v from 0 below 2^52 and for the nan and inf of a point off the
// numbers, in 64-bit integers: v is a 53-bit significand over 2^shift, and ten times the
// significand stays below 2^57.
void appendOneDecimal(std::string& out, double v) {
  if (std::isnan(v) || std::isinf(v)) {
    out += std::isinf(v) ? "inf" : std::signbit(v) ? "-nan" : "nan";
    return;
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const int exponent = static_cast<int>(bits >> 52);
  const std::uint64_t tenfold = ((bits & ((std::uint64_t{1} << 52) - 1)) | (exponent ? std::uint64_t{1} << 52 : 0)) * 10;
  const int shift = 1075 - (exponent ? exponent : 1);
  std::uint64_t tenths = 0;
  if (shift < 64) {
    tenths = tenfold >> shift;
    const std::uint64_t rest = tenfold & ((std::uint64_t{1} << shift) - 1), half = std::uint64_t{1} << (shift - 1);
    tenths += rest > half || (rest == half && (tenths & 1));
  }
  appendPieces(out, {static_cast<std::size_t>(tenths / 10), ".", static_cast<int>(tenths % 10)});
}

// Appends `pattern` to `out` with its holes filled from `args` in order: %n a whole number, %f
// a value as the record writes it ("80", "nan"), %d a distance to one decimal, %e point i's
// entry, %p point i and %l line i of `record` with their entries, %i line i's number and entry.
// One filler for every message keeps the checks free of per-message string building.
// Every index, count and coordinate is exact as a double.
struct Hole {
  Hole(double value) : v(value) {}
  Hole(int value) : v(value) {}
  Hole(std::size_t value) : v(static_cast<double>(value)) {}
  double v;
};
void fill(std::string& out, const LevelRecord& record, const char* pattern, std::initializer_list<Hole> args) {
  const Hole* arg = args.begin();
  for (const char* c = pattern; *c; ++c) {
    if (*c != '%') {
      out += *c;
      continue;
    }
    const char hole = *++c;
    const double v = (arg++)->v;
    if (hole == 'f') {
      appendNum(out, static_cast<float>(v));
      continue;
    }
    if (hole == 'd') {
      appendOneDecimal(out, v);
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(v);
    if (hole == 'p') out += "point ";
    if (hole == 'l') out += "line ";
    if (hole != 'e') out += std::to_string(i);
    if (hole == 'n') continue;
    if (hole != 'e') out += ' ';
    appendEntry(out, record[hole == 'p' || hole == 'e' ? 0 : 1][i]);
  }
}

// Collects violations for one level, each message prefixed with the level and the rule.
class Report {
 public:
  Report(const LevelRecord& record, int level) : record_(record), level_(level) {}
  // Adds a violation of `rule` whose message is `pattern` filled from `args` (see fill); the
  // message, for a caller that has more to say.
  std::string& add(int rule, const char* pattern, std::initializer_list<Hole> args = {}) {
    std::string message = joined({"level ", level_, ", rule ", rule, ": "});
    fill(message, record_, pattern, args);
    out_.push_back({level_, rule, std::move(message)});
    return out_.back().message;
  }
  bool has(int rule) const {
    return std::any_of(out_.begin(), out_.end(), [rule](const RuleViolation& v) { return v.rule == rule; });
  }
  std::vector<RuleViolation> take() { return std::move(out_); }

 private:
  const LevelRecord& record_;
  int level_;
  std::vector<RuleViolation> out_;
};

}  // namespace

std::vector<RuleViolation> checkLevel(const LevelRecord& record, int levelNumber) {
  Report report(record, levelNumber);
  const LevelTable& points = record.points();
  const LevelTable& lines = record.lines();
  const std::size_t n = points.size();

  // Rule 1: sizes. (A record always has exactly its two tables.)
  if (n < kMinPoints || n > kMaxPoints) {
    report.add(1, "%n points; a level has 3 to 30", {n});
  }
  if (lines.size() < kMinLines || lines.size() > kMaxLines) {
    report.add(1, "%n lines; a level has 3 to 40", {lines.size()});
  }

  // Rule 2: point entries. Points failing it take no part in the distance checks.
  std::vector<char> pointOk(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    const LevelEntry& e = points[i];
    if (e.size() != 2) {
      report.add(2, "%p has %n values; a point has 2", {i, e.size()});
      pointOk[i] = 0;
      continue;
    }
    if (!whole(e[0]) || !whole(e[1])) {
      report.add(2, "%p is not a pair of whole numbers", {i});
      pointOk[i] = 0;
      continue;
    }
    if (e[0] < kMinX || e[0] > kMaxX) report.add(2, "%p: x outside 30 to 440", {i});
    if (e[1] < kMinY || e[1] > kMaxY) report.add(2, "%p: y outside 110 to 680", {i});
  }

  // Rule 3: line entries. Lines failing it take no part in the later rules.
  std::vector<char> lineOk(lines.size(), 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LevelEntry& e = lines[i];
    if (e.size() != 2 && e.size() != 3) {
      report.add(3, "%l has %n values; a line has 2 or 3", {i, e.size()});
      lineOk[i] = 0;
      continue;
    }
    for (std::size_t k = 0; k < 2; ++k) {
      if (!whole(e[k]) || e[k] < 0 || e[k] >= static_cast<float>(n)) {
        report.add(3, "%l: %f is not a point index (the level has %n points)", {i, e[k], n});
        lineOk[i] = 0;
      }
    }
    if (lineOk[i] && e[0] == e[1]) {
      report.add(3, "%l joins a point to itself", {i});
      lineOk[i] = 0;
    }
    if (e.size() == 3 && !(e[2] == 2 || e[2] == 3 || e[2] == 4)) {
      report.add(3, "%l: kind %f is not 2, 3 or 4", {i, e[2]});
      lineOk[i] = 0;
    }
  }

  const LevelGraph g = toGraph(record);

  // Rule 4: no pair of points joined twice.
  {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lineOk[i]) order.push_back(i);
    }
    auto key = [&g](std::size_t i) {
      const GraphLine& l = g.lines[i];
      return std::pair(std::min(l.a, l.b), std::max(l.a, l.b));
    };
    platform::stableSort(order, [&key](std::size_t x, std::size_t y) { return key(x) < key(y); });
    for (std::size_t k = 1; k < order.size(); ++k) {
      if (key(order[k - 1]) == key(order[k])) {
        report.add(4, "lines %i and %i join the same points", {order[k - 1], order[k]});
      }
    }
  }

  // Rule 5: every point used, points apart, no point on a line that does not end at it.
  {
    // A line with a bad kind still uses its ends; only indices outside the table do not.
    std::vector<char> used(n, 0);
    for (const GraphLine& l : g.lines) {
      for (const int end : {l.a, l.b}) {
        if (end >= 0 && end < static_cast<int>(n)) used[static_cast<std::size_t>(end)] = 1;
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (!used[i]) report.add(5, "%p is the end of no line", {i});
    }
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        if (!pointOk[i] || !pointOk[j]) continue;
        const double d = distance(g.points[i], g.points[j]);
        if (d == 0) {
          report.add(5, "points %n and %n share the position %e", {i, j, i});
        } else if (d < kMinPointGap) {
          report.add(5, "%p and %p are %d apart; points are at least 40 apart", {i, j, d});
        }
      }
    }
    for (std::size_t li = 0; li < lines.size(); ++li) {
      if (!lineOk[li]) continue;
      const GraphLine& l = g.lines[li];
      const std::size_t a = static_cast<std::size_t>(l.a), b = static_cast<std::size_t>(l.b);
      if (!pointOk[a] || !pointOk[b]) continue;
      for (std::size_t p = 0; p < n; ++p) {
        if (p == a || p == b || !pointOk[p]) continue;
        const double d = distanceToSegment(g.points[p], g.points[a], g.points[b]);
        if (d < kMinLineGap) {
          report.add(5, "%p is %d from %l, which does not end at it; at least 22 is needed", {p, d, li});
        }
      }
    }
  }

  // Rule 6: one connected figure.
  {
    PointSets sets(n);
    std::size_t first = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!lineOk[i]) continue;
      if (first == lines.size()) first = i;
      sets.join(g.lines[i].a, g.lines[i].b);
    }
    if (first < lines.size()) {
      const int r = sets.find(g.lines[first].a);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lineOk[i] && sets.find(g.lines[i].a) != r) {
          report.add(6, "%l is not connected to %l", {i, first});
          // Join its whole piece to the first line's, so that each separate piece is named once.
          sets.join(g.lines[i].a, g.lines[first].a);
        }
      }
    }
  }

  // Rule 7: finishable in one stroke. The solver reads only well-formed lines, so the
  // check waits until rules 3 and 4 hold.
  if (!report.has(3) && !report.has(4) && !lines.empty()) {
    if (validStarts(g).empty()) {
      std::vector<int> degree(n, 0);
      for (const GraphLine& l : g.lines) {
        degree[static_cast<std::size_t>(l.a)] += passesNeeded(l.kind);
        degree[static_cast<std::size_t>(l.b)] += passesNeeded(l.kind);
      }
      std::string odd;
      int oddCount = 0;
      for (std::size_t p = 0; p < n; ++p) {
        if (degree[p] % 2) {
          if (oddCount++) odd += ", ";
          odd += std::to_string(p);
        }
      }
      const char* why = oddCount > 2    ? " (an odd number of passes meets at points "
                        : report.has(6) ? " (the figure is in pieces)"
                                        : " (the one-way lines cannot be balanced from any start)";
      std::string& message = report.add(7, "no stroke from any point makes every pass exactly once");
      message += why;
      if (oddCount > 2) {
        message += odd;
        message += ')';
      }
    }
  }
  return report.take();
}

std::string_view ruleWords(const RuleViolation& violation) {
  const std::string_view message = violation.message;
  const std::size_t rule = message.find("rule ");
  return rule == std::string_view::npos ? message : message.substr(rule);
}

bool arrowSpotClear(const LevelGraph& level, std::size_t line) {
  const auto [other, d] = nearestToMidpoint(level, line);
  return other < 0 || d >= kArrowClearance;
}

std::vector<RuleViolation> checkArrows(const LevelRecord& record, int levelNumber) {
  std::vector<RuleViolation> out;
  const LevelGraph g = toGraph(record);
  for (std::size_t i = 0; i < g.lines.size(); ++i) {
    if (isTwoWay(g.lines[i].kind) || passesNeeded(g.lines[i].kind) == 0) continue;
    const auto [other, d] = nearestToMidpoint(g, i);
    if (other < 0 || d >= kArrowClearance) continue;
    std::string message = joined({"level ", levelNumber, ", arrows: "});
    fill(message, record, "the arrow of %l lies %d from %l; an arrow keeps 16 clear of other lines", {i, d, other});
    out.push_back({levelNumber, kArrowRule, std::move(message)});
  }
  return out;
}

std::span<const GivenRecord> givenRecords() { return kGiven; }

std::vector<RuleViolation> checkCatalogue(std::span<const LevelRecord> levels) {
  std::vector<RuleViolation> out;
  if (levels.size() != 120) {
    out.push_back({0, 0, "catalogue: " + std::to_string(levels.size()) + " levels; the catalogue holds 120"});
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (auto check : {checkLevel, checkArrows}) {
      std::vector<RuleViolation> v = check(levels[i], static_cast<int>(i) + 1);
      out.insert(out.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    }
  }
  for (const GivenRecord& given : givenRecords()) {
    const std::size_t index = static_cast<std::size_t>(given.level - 1);
    const std::string prefix = "level " + std::to_string(given.level) + ", fixed record: ";
    if (index >= levels.size()) {
      out.push_back({given.level, 0, prefix + "missing"});
      continue;
    }
    for (std::size_t t = 0; t < LevelRecord::size(); ++t) {
      const LevelTable& want = given.record[t];
      const LevelTable& have = levels[index][t];
      const char* table = t == 0 ? "point" : "line";
      if (want.size() != have.size()) {
        out.push_back({given.level, 0,
                       prefix + std::to_string(have.size()) + " " + table + "s, expected " + std::to_string(want.size())});
        continue;
      }
      for (std::size_t e = 0; e < want.size(); ++e) {
        if (!std::equal(want[e].begin(), want[e].end(), have[e].begin(), have[e].end())) {
          out.push_back({given.level, 0,
                         prefix + table + " " + std::to_string(e) + " is " + entryText(have[e]) + ", expected " +
                             entryText(want[e])});
        }
      }
    }
  }
  return out;
}

}  // namespace tracery
