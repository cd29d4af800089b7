/*
 * Judges a figure in stages and stops at the first failure. judgeFigure checks the counts and line
 * ends, plainChecks looks for faults it can describe simply, then the full rule check runs, and
 * only a figure that passes all of it has its starts worked out. The order matters, because
 * plainChecks indexes points by line ends without testing them. An empty text is the signal
 * between the two functions that nothing has been refused yet.
 */
#include "figures/figure_verdict.h"

#include <algorithm>

#include "levels/joined_text.h"
#include "levels/level_rules.h"
#include "levels/level_solver.h"
#include "levels/owned_record.h"
#include "levels/point_sets.h"
#include "levels/plane_geometry.h"

namespace tracery {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Only this overload can name a point to mark; the other two leave marked at -1.
FigureVerdict refused(const char* text, int marked = -1) { return {false, text, {}, marked}; }
FigureVerdict refused(std::string text) { return {false, std::move(text), {}, -1}; }
FigureVerdict refused(std::initializer_list<TextPiece> text) { return refused(joined(text)); }

// The verdict of a figure with the counts the rules allow; empty text when no plain check fires.
FigureVerdict plainChecks(const DesignLevel& level) {
  const int n = static_cast<int>(level.points.size());
  std::vector<int> lines(at(n), 0);
  for (const DesignLine& l : level.lines) ++lines[at(l.a)], ++lines[at(l.b)];
  const int unused = static_cast<int>(std::count(lines.begin(), lines.end(), 0));
  if (unused > 0) return refused({"Every point needs a line: ", counted(unused, "point has", "points have"), " none"});

  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const SketchPoint p = level.points[at(i)], q = level.points[at(j)];
      // A distance of exactly 40 is allowed.
      if (planeLength(p.x - q.x, p.y - q.y) < 40) return refused("Two points are closer than 40");
    }
  }
  for (const DesignLine& l : level.lines) {
    const SketchPoint a = level.points[at(l.a)], b = level.points[at(l.b)];
    for (int p = 0; p < n; ++p) {
      // A line's own ends lie on it at distance 0, so without this skip every line would be
      // refused.
      if (p == l.a || p == l.b) continue;
      const SketchPoint q = level.points[at(p)];
      if (distanceToSegment(q.x, q.y, a.x, a.y, b.x, b.y) < 22) {
        return refused("This point lies on a line that does not end at it", p);
      }
    }
  }

  PointSets sets(at(n));
  int parts = n;
  // Starts from n separate points and takes one off for each line that merges two sets, so join
  // must return 0 when both ends are already together. Two separate triangles: 6 points, 4 merges,
  // 2 parts.
  for (const DesignLine& l : level.lines) parts -= sets.join(l.a, l.b);
  if (parts > 1) return refused({"Not one figure: ", parts, " separate parts"});

  std::vector<int> passes(at(n), 0);
  for (const DesignLine& l : level.lines) {
    passes[at(l.a)] += passesNeeded(l.kind);
    passes[at(l.b)] += passesNeeded(l.kind);
  }
  const int odd = oddCount(passes);
  // A stroke can leave odd counts only at its two ends. Each line adds the same amount at both its
  // ends, so the number of odd points is always even: 0 or 2 pass, and 4 is the smallest refused.
  // A square with both diagonals, all single lines, has 3 passes at each corner and is refused.
  if (odd > 2) {
    return refused({"No single stroke draws this: ", counted(odd, "point has", "points have"), " an odd number of passes"});
  }
  // Still marked invalid; the caller sets valid once the remaining checks pass.
  return {};
}

}  // namespace

FigureVerdict judgeFigure(const DesignLevel& level) {
  const int n = static_cast<int>(level.points.size()), m = static_cast<int>(level.lines.size());
  // Comes before the minimum of 3, so an empty grid gets a hint instead of a complaint.
  if (n == 0) return refused("Tap the grid to add points");
  if (n < 3) return refused("A figure needs at least 3 points");
  if (n > 30) return refused("A figure has at most 30 points");
  if (m < 3) return refused("A figure needs at least 3 lines");
  if (m > 40) return refused("A figure has at most 40 lines");
  for (const DesignLine& l : level.lines) {
    // The editor never makes such a line; a figure from elsewhere is judged by the rules alone.
    if (l.a < 0 || l.a >= n || l.b < 0 || l.b >= n) return refused("A line does not join two points");
  }
  FigureVerdict v = plainChecks(level);
  if (!v.text.empty()) return v;

  const OwnedRecord record(graphOf(level));
  const std::vector<RuleViolation> broken = checkLevel(record.record(), 0);
  if (!broken.empty()) {
    // What the plain words do not cover: a one-way figure no stroke follows, or a rule whose
    // own message says it best.
    const RuleViolation& first = broken.front();
    // Too many odd points were already refused in plainChecks, so the message can speak of the
    // one-way lines.
    if (first.rule == 7) return refused("No single stroke draws this: the one-way lines cannot all be followed");
    return refused({"Breaks ", ruleWords(first)});
  }
  // Here v is the blank verdict from plainChecks, so marked is still -1.
  v.valid = true;
  v.starts = validStarts(record.graph());
  v.text = joined({"Can be drawn in one stroke, from ", counted(static_cast<int>(v.starts.size()), "point", "points")});
  return v;
}

}  // namespace tracery
