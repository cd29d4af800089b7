#pragma once
// A model of a finger tracing a level, to choose the tracer tip's contact radius by measure.
// The finger follows the solver's stroke, but as a hand does: it wanders sideways along every
// line and cuts every turn short, by seeded random amounts. A contact begins wherever the
// finger's path comes within the contact distance (tip radius plus the points' radius) of a
// point. A stroke misses when some point it meant to reach never comes within that distance,
// and touches what it did not mean when, on the way from one point of the stroke to the next,
// it comes within that distance of any other point.

#include <cstdint>
#include <vector>

#include "levels/level_graph.h"

namespace tracery {

// How the modelled finger strays, in design units (one standard deviation each). On a phone
// 375 CSS px (about 58 mm) wide, 8 design units are about 1 mm: the finger wanders about
// 0.6 mm sideways, and turns back about 1.2 mm short of a point (2.5 mm one time in twenty),
// a right angle 0.7 times as far inside the corner.
struct FingerModel {
  float lateral = 5.0f;     // sideways wander along a line (smooth, zero at both ends)
  float cornerCut = 10.0f;  // how far inside a turn the finger turns (half-normal, scaled by the turn)
  int strokesPerLevel = 50;
  std::uint64_t seed = 1;
};

// The finger's path for `stroke` (point indices, start first) through `level`, in design
// units, as one polyline per move: piece k leads from the stroke's point k towards point
// k + 1, from where the finger turned at the one to where it turns at the other. Each is
// dense enough (at most 2 units a step) to be tested as segments.
using FingerPath = std::vector<std::vector<GraphPoint>>;
FingerPath fingerPath(const LevelGraph& level, const std::vector<int>& stroke, const FingerModel& model,
                      std::uint64_t strokeSeed);

// What one stroke did at contact distance `reach` (design units).
struct StrokeOutcome {
  bool missed = false;   // a point of the stroke was never within reach
  bool touched = false;  // a point off the stroke was within reach between two of its points
};

// Judges a finger path made by fingerPath for `stroke`.
StrokeOutcome judgeStroke(const LevelGraph& level, const std::vector<int>& stroke, const FingerPath& path,
                          float reach);

// The counts for one tip radius over a set of levels.
struct TouchModelRow {
  float tipRadius = 0;  // world units
  float reach = 0;      // contact distance in design units: (tip radius + point radius) x 100
  int strokes = 0;
  int missed = 0;   // strokes that missed a point they meant
  int touched = 0;  // strokes that touched a point they did not mean
  int errors() const { return missed + touched; }
};

// Runs the model over `levels` (each traced along the solver's stroke from its first valid
// start) for every tip radius in `tipRadii` (world units), with points of `pointRadius`.
// Levels without a stroke are skipped.
std::vector<TouchModelRow> runTouchModel(const std::vector<LevelGraph>& levels, const std::vector<float>& tipRadii,
                                         float pointRadius, const FingerModel& model);

// The row with the fewest errors in total (the first of equals); null for no rows.
const TouchModelRow* bestRow(const std::vector<TouchModelRow>& rows);

}  // namespace tracery
