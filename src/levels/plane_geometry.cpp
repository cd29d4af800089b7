/*
 * Both lengths end in one square root; the segment's comes after projecting the point onto the
 * line and clamping to the ends.
 */
#include "levels/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace tracery {

double planeLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length keeps t at 0, which measures to a and avoids dividing by zero.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return planeLength(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace tracery
