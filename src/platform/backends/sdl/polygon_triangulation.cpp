#include "platform/backends/sdl/polygon_triangulation.h"

#include <cmath>
#include <cstddef>

namespace tracery::platform {
namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

bool samePoint(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

// Inside or on the edge of triangle abc, whose winding has the sign `orient`.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double orient) {
  return cross(a, b, p) * orient >= 0 && cross(b, c, p) * orient >= 0 && cross(c, a, p) * orient >= 0;
}

}  // namespace

std::vector<std::array<int, 3>> triangulatePolygon(std::span<const Vec2> points) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  double area2 = 0, perimeter = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = points[static_cast<std::size_t>(i)];
    const Vec2 b = points[static_cast<std::size_t>((i + 1) % n)];
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    perimeter += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  }
  // Points on one line, up to rounding, enclose nothing.
  if (!(std::abs(area2) > 1e-6 * perimeter * perimeter)) return out;
  const double orient = area2 > 0 ? 1.0 : -1.0;
  auto at = [&](int i) { return points[static_cast<std::size_t>(i)]; };

  std::vector<int> ring(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
  out.reserve(static_cast<std::size_t>(n - 2));

  std::size_t i = 0;
  std::size_t sinceLastClip = 0;
  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = at(ia), b = at(ib), c = at(ic);
    const double turn = cross(a, b, c) * orient;
    bool ear = turn > 0;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const int iv = ring[k];
      if (iv == ia || iv == ib || iv == ic) continue;
      const Vec2 v = at(iv);
      if (samePoint(v, a) || samePoint(v, b) || samePoint(v, c)) continue;
      if (inTriangle(v, a, b, c, orient)) ear = false;
    }
    if (ear || (turn == 0 && sinceLastClip >= m)) {
      // A straight (zero-turn) vertex is dropped only once no ear is left, so that it
      // never hides a real ear; it adds no area.
      if (ear) out.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      sinceLastClip = 0;
      if (i >= ring.size()) i = 0;
      continue;
    }
    ++sinceLastClip;
    if (sinceLastClip > 2 * m) break;  // not simple: no ear and nothing straight to drop
    i = (i + 1) % m;
  }
  if (ring.size() == 3 && cross(at(ring[0]), at(ring[1]), at(ring[2])) * orient > 0) {
    out.push_back({ring[0], ring[1], ring[2]});
  }
  return out;
}

}  // namespace tracery::platform
