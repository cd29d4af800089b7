#include "levels/touch_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "levels/level_solver.h"

namespace tracery {

namespace {

// Seeded draws that come out the same with every standard library: mt19937_64's sequence is
// fixed by the standard, the distributions are not, so they are written here.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}
  // Uniform in (0, 1).
  double uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) * 0x1.0p-53; }
  // Normal with mean 0 and standard deviation `sd` (Box-Muller).
  double normal(double sd) {
    const double r = std::sqrt(-2.0 * std::log(uniform()));
    return sd * r * std::cos(2.0 * std::numbers::pi * uniform());
  }

 private:
  std::mt19937_64 engine_;
};

struct V2 {
  double x = 0, y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, double k) { return {a.x * k, a.y * k}; }
double length(V2 a) { return std::hypot(a.x, a.y); }
V2 unit(V2 a) {
  const double l = length(a);
  return l > 0 ? a * (1 / l) : V2{};
}

V2 at(const LevelGraph& level, int index) {
  const GraphPoint& p = level.points[static_cast<std::size_t>(index)];
  return {p.x, p.y};
}

double distanceToSegment(GraphPoint p, GraphPoint a, GraphPoint b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(double(p.x) - (a.x + t * dx), double(p.y) - (a.y + t * dy));
}

// The closest the polyline comes to `p`.
double closest(const std::vector<GraphPoint>& line, GraphPoint p) {
  double best = line.empty() ? INFINITY : std::hypot(double(p.x) - line[0].x, double(p.y) - line[0].y);
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
  return best;
}

}  // namespace

FingerPath fingerPath(const LevelGraph& level, const std::vector<int>& stroke, const FingerModel& model,
                      std::uint64_t strokeSeed) {
  FingerPath pieces;
  const std::size_t n = stroke.size();
  if (n < 2) return pieces;
  Draws draw(strokeSeed);

  // Where the finger turns at each point of the stroke: the start exactly (the tip starts on
  // the pressed point), every turn cut short towards its inside by a half-normal amount that
  // grows with the turn (none going straight on, the most turning back), the end within a
  // lateral wander of the last point.
  std::vector<V2> turns(n);
  turns[0] = at(level, stroke[0]);
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const V2 p = at(level, stroke[k]);
    const V2 in = unit(p - at(level, stroke[k - 1])), out = unit(at(level, stroke[k + 1]) - p);
    const V2 bend = out - in;  // length 2 sin(deflection / 2)
    const double room = 0.45 * std::min(length(p - at(level, stroke[k - 1])), length(at(level, stroke[k + 1]) - p));
    const double cut = std::min(std::fabs(draw.normal(model.cornerCut)) * length(bend) / 2, room);
    turns[k] = p + unit(bend) * cut;
  }
  turns[n - 1] = at(level, stroke[n - 1]) + V2{draw.normal(model.lateral), draw.normal(model.lateral)};

  // Between two turns the finger wanders sideways: two half-waves of random size, zero at both ends.
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const V2 a = turns[k], b = turns[k + 1];
    const V2 side = V2{-(b - a).y, (b - a).x};
    const V2 across = unit(side);
    const double w1 = draw.normal(model.lateral), w2 = draw.normal(model.lateral);
    const int steps = std::max(1, static_cast<int>(std::ceil(length(b - a) / 2.0)));
    std::vector<GraphPoint>& piece = pieces.emplace_back();
    piece.reserve(static_cast<std::size_t>(steps) + 1);
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      const double off = w1 * std::sin(std::numbers::pi * t) + w2 * std::sin(2 * std::numbers::pi * t);
      const V2 q = a + (b - a) * t + across * off;
      piece.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
    }
  }
  return pieces;
}

StrokeOutcome judgeStroke(const LevelGraph& level, const std::vector<int>& stroke, const FingerPath& path,
                          float reach) {
  StrokeOutcome out;
  const std::size_t moves = path.size();
  for (std::size_t k = 0; k < moves; ++k) {
    // The point this move means to reach: within reach on the way to it or just after (the
    // finger may turn a little past it).
    const GraphPoint target = level.points[static_cast<std::size_t>(stroke[k + 1])];
    double nearest = closest(path[k], target);
    if (k + 1 < moves) nearest = std::min(nearest, closest(path[k + 1], target));
    if (nearest > reach) out.missed = true;
    for (std::size_t p = 0; p < level.points.size(); ++p) {
      const int index = static_cast<int>(p);
      if (index == stroke[k] || index == stroke[k + 1]) continue;
      if (closest(path[k], level.points[p]) <= reach) out.touched = true;
    }
  }
  return out;
}

std::vector<TouchModelRow> runTouchModel(const std::vector<LevelGraph>& levels, const std::vector<float>& tipRadii,
                                         float pointRadius, const FingerModel& model) {
  std::vector<TouchModelRow> rows;
  for (const float r : tipRadii) rows.push_back({r, (r + pointRadius) * 100.0f});
  std::uint64_t strokeSeed = model.seed;
  for (const LevelGraph& level : levels) {
    const std::vector<int> starts = validStarts(level);
    if (starts.empty()) continue;
    const auto stroke = solveFrom(level, starts.front());
    if (!stroke) continue;
    for (int s = 0; s < model.strokesPerLevel; ++s) {
      // Every radius judges the same finger paths.
      const FingerPath path = fingerPath(level, *stroke, model, strokeSeed++);
      for (TouchModelRow& row : rows) {
        const StrokeOutcome o = judgeStroke(level, *stroke, path, row.reach);
        ++row.strokes;
        row.missed += o.missed ? 1 : 0;
        row.touched += o.touched ? 1 : 0;
      }
    }
  }
  return rows;
}

const TouchModelRow* bestRow(const std::vector<TouchModelRow>& rows) {
  const TouchModelRow* best = nullptr;
  for (const TouchModelRow& row : rows) {
    if (!best || row.errors() < best->errors()) best = &row;
  }
  return best;
}

}  // namespace tracery
