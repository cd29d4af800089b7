#pragma once
// The rules both software paths (feathered triangles and exact coverage) apply before they
// draw a shape, kept in one place so the two paths always agree: a shape thinner than the
// one-pixel alpha ramp is drawn that thin and as faint as the share of it that it covers,
// and a ring whose hole closes is a disc.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/feather_mesh.h"
#include "platform/math.h"

namespace tracery::platform::thin_shapes {

inline constexpr float kFeather = FeatherMesh::kFeather;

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

}  // namespace tracery::platform::thin_shapes
