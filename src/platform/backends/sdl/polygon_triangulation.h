#pragma once
// Splitting simple polygons into triangles for drawing.

#include <array>
#include <span>
#include <vector>

#include "platform/math.h"

namespace tracery::platform {

// Triangles of a simple polygon (either winding, convex or not) by ear clipping, as index
// triples into `points`. Collinear and repeated points are allowed. A polygon that is not
// simple yields the triangles found before clipping got stuck, never more than n - 2.
std::vector<std::array<int, 3>> triangulatePolygon(std::span<const Vec2> points);

}  // namespace tracery::platform
