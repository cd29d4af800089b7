/*
 * Turns drawn strokes into a graph of points and lines and judges whether that graph reads well.
 * Sketch only gathers strokes and ends; build merges the points and splits the strokes, leaving
 * the sketch unchanged. figureFlaw goes from counts to pairwise geometry and returns the first
 * failure, and its later tests lean on the earlier ones. figureKey uses absolute positions, so
 * figures to be compared wherever they were drawn need centred first.
 */
#include "figures/sketch.h"

#include <algorithm>
#include <set>

#include "levels/plane_geometry.h"
#include "levels/point_sets.h"

namespace tracery {

namespace {

// Lines meeting at a point must open at least 14 degrees, or they read as one line; this is
// the cosine of that angle (the comparison of cosines needs no arc cosine, whose last bit
// differs between C libraries).
constexpr double kCosMinAngleAtPoint = 0.97029572627599647;  // cos 14 degrees
// Lines that cross must cross at least this steeply (also 14 degrees).
constexpr double kCosMinCrossingAngle = kCosMinAngleAtPoint;
// Distinct crossings must lie this far apart, or they form a sliver.
constexpr double kMinCrossingGap = 12.0;

bool samePoint(const SketchPoint& p, const SketchPoint& q) { return p.x == q.x && p.y == q.y; }

long long cross(const SketchPoint& o, const SketchPoint& a, const SketchPoint& b) {
  // The sign tells on which side of the line from o to a the point b lies, and 0 means exactly on
  // that line; whole numbers keep the test free of rounding.
  return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

double distance(double ax, double ay, double bx, double by) { return planeLength(ax - bx, ay - by); }

double pointSegment(const SketchPoint& p, const SketchPoint& a, const SketchPoint& b) {
  return distanceToSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}

// The cosine of the angle between two directions.
double cosineBetween(double ux, double uy, double vx, double vy) {
  // Neither direction may have length 0, or this divides by zero; figureFlaw has refused points
  // closer than 40 before it calls this.
  return (ux * vx + uy * vy) / (planeLength(ux, uy) * planeLength(vx, vy));
}

}  // namespace

void Sketch::line(int x1, int y1, int x2, int y2) {
  strokes_.push_back({{x1, y1}, {x2, y2}});
  // Both ends are kept even for a stroke of no length, which build skips, so its point still
  // appears.
  ends_.push_back({x1, y1});
  ends_.push_back({x2, y2});
}

void Sketch::mirrorLine(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y2);
  // 480 is twice the centre column, so x = 80 becomes 400. A stroke on x = 240 mirrors onto
  // itself, and build keeps it once.
  line(480 - x1, y1, 480 - x2, y2);
}

void Sketch::path(const std::vector<SketchPoint>& pts, bool closed) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
  if (closed && pts.size() > 2) line(pts.back().x, pts.back().y, pts.front().x, pts.front().y);
}

void Sketch::mirrorPath(const std::vector<SketchPoint>& pts, bool closed) {
  path(pts, closed);
  std::vector<SketchPoint> m;
  for (const auto& p : pts) m.push_back({480 - p.x, p.y});
  path(m, closed);
}

void Sketch::dot(int x, int y) { ends_.push_back({x, y}); }

Figure Sketch::build(const std::string& name) const {
  Figure f;
  f.name = name;
  // All ends are gathered before any stroke is split, so a stroke also breaks at points drawn
  // after it.
  for (const auto& p : ends_) {
    if (std::none_of(f.points.begin(), f.points.end(), [&](const SketchPoint& q) { return samePoint(p, q); })) {
      f.points.push_back(p);
    }
  }
  std::set<std::pair<int, int>> seen;
  for (const auto& [a, b] : strokes_) {
    // With a equal to b, every point would pass both tests below and the whole figure would be
    // strung together.
    if (samePoint(a, b)) continue;
    // Points exactly on the stroke, ordered along it.
    std::vector<std::pair<long long, int>> on;
    const long long len2 = static_cast<long long>(b.x - a.x) * (b.x - a.x) + static_cast<long long>(b.y - a.y) * (b.y - a.y);
    for (int i = 0; i < static_cast<int>(f.points.size()); ++i) {
      const auto& p = f.points[static_cast<std::size_t>(i)];
      if (cross(a, b, p) != 0) continue;
      // t is the position along the stroke, 0 at a and len2 at b, found without a division. For a
      // stroke from (80, 200) to (80, 600) with a dot at (80, 400), the dot has t = 80000 of
      // 160000, and two lines result.
      const long long t = static_cast<long long>(p.x - a.x) * (b.x - a.x) + static_cast<long long>(p.y - a.y) * (b.y - a.y);
      if (t < 0 || t > len2) continue;
      on.push_back({t, i});
    }
    std::sort(on.begin(), on.end());
    for (std::size_t k = 0; k + 1 < on.size(); ++k) {
      int u = on[k].second;
      int v = on[k + 1].second;
      // The key ignores direction, so a line drawn again, either way round, is dropped and the
      // first drawing's direction stays. minmax returns references, so u and v must be variables
      // that live as long as key.
      auto key = std::minmax(u, v);
      if (seen.insert(key).second) f.lines.push_back({u, v});
    }
  }
  return f;
}

std::string figureFlaw(const Figure& f) {
  const int n = static_cast<int>(f.points.size());
  const int m = static_cast<int>(f.lines.size());
  if (n < 3 || n > 30) return "point count";
  if (m < 3 || m > 40) return "line count";
  int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
  for (const auto& p : f.points) {
    if (p.x < 30 || p.x > 440 || p.y < 110 || p.y > 680) return "point outside the frame";
    if (p.x % 5 != 0 || p.y % 5 != 0) return "coordinate off the 5-unit steps";
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // The catalogue's figures are 280 to 400 units wide and 325 to 560 high.
  if (x1 - x0 < 280 || x1 - x0 > 400) return "width";
  if (y1 - y0 < 325 || y1 - y0 > 560) return "height";
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const auto& p = f.points[static_cast<std::size_t>(i)];
      const auto& q = f.points[static_cast<std::size_t>(j)];
      if (distance(p.x, p.y, q.x, q.y) < 40) return "points closer than 40";
    }
  }
  std::vector<int> degree(static_cast<std::size_t>(n), 0);
  PointSets sets(static_cast<std::size_t>(n));
  for (const auto& l : f.lines) {
    ++degree[static_cast<std::size_t>(l.a)];
    ++degree[static_cast<std::size_t>(l.b)];
    sets.join(l.a, l.b);
  }
  for (int i = 0; i < n; ++i) {
    if (degree[static_cast<std::size_t>(i)] == 0) return "loose point";
    // A line that ends in mid-air reads as unfinished.
    if (degree[static_cast<std::size_t>(i)] == 1) return "dangling line";
    if (sets.find(i) != sets.find(0)) return "not connected";
  }
  for (const auto& l : f.lines) {
    const auto& a = f.points[static_cast<std::size_t>(l.a)];
    const auto& b = f.points[static_cast<std::size_t>(l.b)];
    const double len = distance(a.x, a.y, b.x, b.y);
    if (len < 40 || len > 656.5) return "line length";
    for (int i = 0; i < n; ++i) {
      if (i == l.a || i == l.b) continue;
      if (pointSegment(f.points[static_cast<std::size_t>(i)], a, b) < 22) return "point near a line";
    }
  }
  std::vector<std::pair<double, double>> crossings;
  for (int i = 0; i < m; ++i) {
    for (int j = i + 1; j < m; ++j) {
      const auto& l1 = f.lines[static_cast<std::size_t>(i)];
      const auto& l2 = f.lines[static_cast<std::size_t>(j)];
      const auto& a = f.points[static_cast<std::size_t>(l1.a)];
      const auto& b = f.points[static_cast<std::size_t>(l1.b)];
      const auto& c = f.points[static_cast<std::size_t>(l2.a)];
      const auto& d = f.points[static_cast<std::size_t>(l2.b)];
      int shared = -1;
      if (l1.a == l2.a || l1.a == l2.b) shared = l1.a;
      if (l1.b == l2.a || l1.b == l2.b) shared = l1.b;
      if (shared >= 0) {
        const auto& s = f.points[static_cast<std::size_t>(shared)];
        // Both directions lead away from the shared point, so two lines that run straight on
        // through it have cosine -1 and pass.
        const auto& o1 = shared == l1.a ? b : a;
        const auto& o2 = shared == l2.a ? d : c;
        if (cosineBetween(o1.x - s.x, o1.y - s.y, o2.x - s.x, o2.y - s.y) > kCosMinAngleAtPoint) return "lines too close at a point";
        continue;
      }
      const long long d1 = cross(a, b, c);
      const long long d2 = cross(a, b, d);
      const long long d3 = cross(c, d, a);
      const long long d4 = cross(c, d, b);
      // The ends of each line must lie strictly on opposite sides of the other, so a mere touch is
      // not a crossing.
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        const double c2 = cosineBetween(b.x - a.x, b.y - a.y, d.x - c.x, d.y - c.y);
        // Either line could be listed the other way round, so a cosine near -1 is as shallow as
        // one near 1.
        if (c2 > kCosMinCrossingAngle || c2 < -kCosMinCrossingAngle) return "shallow crossing";
        // d3 and d4 have opposite signs here, so the divisor is not 0 and t lies between 0 and 1.
        // With d3 = 140800 and d4 = -140800, t is 0.5, the middle of the first line.
        const double t = static_cast<double>(d3) / static_cast<double>(d3 - d4);
        crossings.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
      }
    }
  }
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    int together = 0;
    for (std::size_t j = 0; j < crossings.size(); ++j) {
      if (i == j) continue;
      const double g = distance(crossings[i].first, crossings[i].second, crossings[j].first, crossings[j].second);
      // Crossings are computed in floating point, so the same spot is judged with a tolerance.
      // Three lines through one spot make three pairs, and each of those crossings finds two
      // others beside it.
      if (g < 0.5) {
        ++together;
      } else if (g < kMinCrossingGap) {
        return "sliver between crossings";
      }
    }
    // Three lines through one unmarked spot read as a point that is not there.
    if (together >= 2) return "three lines cross at one spot";
  }
  return {};
}

Figure centred(Figure f) {
  int lo = 10000;
  int hi = -10000;
  for (const auto& p : f.points) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  const int shift = 240 - (lo + hi) / 2;
  for (auto& p : f.points) p.x += shift;
  return f;
}

std::string figureKey(const Figure& f) {
  std::vector<std::string> segs;
  for (const auto& l : f.lines) {
    auto a = f.points[static_cast<std::size_t>(l.a)];
    auto b = f.points[static_cast<std::size_t>(l.b)];
    // The smaller end, by x and then y, goes first, so drawing direction leaves no trace: a line
    // from (240, 160) to (80, 600) is written 80,600-240,160. The sort below does the same for the
    // order of lines.
    if (std::make_pair(a.x, a.y) > std::make_pair(b.x, b.y)) std::swap(a, b);
    segs.push_back(std::to_string(a.x) + ',' + std::to_string(a.y) + '-' + std::to_string(b.x) + ',' + std::to_string(b.y));
  }
  std::sort(segs.begin(), segs.end());
  std::string key;
  for (const auto& s : segs) key += s + ';';
  return key;
}

}  // namespace tracery
