#pragma once
// The rules both ways of drawing a shape (exact coverage on the software renderer, feathered
// triangles through SDL_RenderGeometry on a GPU one) apply before they draw it, kept in one
// place so the two always agree: every edge is a one-pixel alpha ramp centred on the true
// edge; a shape thinner than that ramp is drawn that thin and as faint as the share of it
// that it covers; a ring whose hole closes is a disc; a polygon is drawn from its finite,
// distinct points, and not at all when they enclose nothing.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/math.h"

namespace tracery::platform::thin_shapes {

// Half the width of the alpha ramp at every edge, in pixels. Shapes thinner than twice this
// are drawn this thin, as faint as the share of it they cover.
inline constexpr float kFeather = 0.5f;

// Whether both coordinates are finite numbers.
inline bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Alpha `a` scaled by the share `cover` of a pixel that a too-thin shape covers.
inline Uint8 scaledAlpha(Uint8 a, float cover) {
  return static_cast<Uint8>(std::clamp(std::lround(a * cover), 0L, 255L));
}

// Fits a line: false when there is nothing to draw; otherwise its half width and end
// colours, widened and faded when it is thinner than a pixel.
inline bool fitLine(Vec2 p0, Vec2 p1, float width, float& halfWidth, SDL_Color& c0, SDL_Color& c1) {
  if (!finite(p0) || !finite(p1) || !std::isfinite(width) || !(width > 0)) return false;
  halfWidth = width / 2;
  if (halfWidth < kFeather) {
    c0.a = scaledAlpha(c0.a, halfWidth / kFeather);
    c1.a = scaledAlpha(c1.a, halfWidth / kFeather);
    halfWidth = kFeather;
  }
  return c0.a != 0 || c1.a != 0;
}

// Fits a disc: false when there is nothing to draw; a disc smaller than the ramp is drawn
// at the ramp's radius, faded by its area.
inline bool fitDisc(Vec2 centre, float& radius, SDL_Color& color) {
  if (!finite(centre) || !std::isfinite(radius) || !(radius > 0)) return false;
  if (radius < kFeather) {
    color.a = scaledAlpha(color.a, (radius / kFeather) * (radius / kFeather));
    radius = kFeather;
  }
  return color.a != 0;
}

enum class RingFit { Nothing, Disc, Ring };

// Fits a ring to its inner and outer radii: a band thinner than the ramp is drawn that
// thin and faded; when the hole closes it is a disc of radius `rOut`.
inline RingFit fitRing(Vec2 centre, float radius, float width, float& rIn, float& rOut, SDL_Color& color) {
  if (!finite(centre) || !std::isfinite(radius) || !std::isfinite(width) || !(radius > 0) || !(width > 0)) {
    return RingFit::Nothing;
  }
  rIn = radius - width / 2;
  rOut = radius + width / 2;
  if (rOut - rIn < 2 * kFeather) {
    color.a = scaledAlpha(color.a, (rOut - rIn) / (2 * kFeather));
    rIn = radius - kFeather;
    rOut = radius + kFeather;
  }
  if (rIn <= 0) return RingFit::Disc;
  return color.a != 0 ? RingFit::Ring : RingFit::Nothing;
}

// Fits a polygon: its points without repeats (within a thousandth of a pixel, the last
// against the first too) into `out`; false when there is nothing to draw: a point is not
// finite, fewer than three are left, or they lie on one line up to rounding.
inline bool fitPolygon(std::span<const Vec2> points, SDL_Color color, std::vector<Vec2>& out) {
  out.clear();
  if (color.a == 0) return false;
  auto near = [](Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3f; };
  for (const Vec2 p : points) {
    if (!finite(p)) return false;
    if (out.empty() || !near(p, out.back())) out.push_back(p);
  }
  while (out.size() > 1 && near(out.front(), out.back())) out.pop_back();
  const std::size_t n = out.size();
  if (n < 3) return false;
  double area2 = 0, perimeter = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = out[i], b = out[(i + 1) % n];
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    perimeter += std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  }
  return std::abs(area2) > 1e-6 * perimeter * perimeter;
}

}  // namespace tracery::platform::thin_shapes
