#pragma once
// Distances in the design plane, from the four operations and the square root that IEEE
// rounds exactly (never std::hypot, whose last bit differs between C libraries), so that a
// check near a limit gives the same verdict in every build, the browser's included.

namespace tracery {

// The length of the vector (dx, dy).
double planeLength(double dx, double dy);

// The distance from point (px, py) to the segment from (ax, ay) to (bx, by).
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by);

}  // namespace tracery
