#pragma once
// Figures drawn as strokes: the builder turns strokes into points and plain lines, and the
// checks reject figures a player could not read (crowded points, near-overlapping lines,
// slivers of crossings). Integer coordinates and exactly rounded arithmetic only, so a figure
// is judged the same on every machine and in the browser.

#include <string>
#include <vector>

namespace tracery {

// A point in design units (whole numbers).
struct SketchPoint {
  int x = 0;
  int y = 0;
};

// A plain line between two point indices.
struct SketchLine {
  int a = 0;
  int b = 0;
};

// A designed figure: points and plain lines; kinds are given later.
struct Figure {
  std::string name;
  std::vector<SketchPoint> points;
  std::vector<SketchLine> lines;
};

// Collects strokes and breaks them at every point that lies on them.
class Sketch {
 public:
  // A straight stroke from (x1, y1) to (x2, y2).
  void line(int x1, int y1, int x2, int y2);
  // A stroke and its mirror image about the frame's centre column x = 240.
  void mirrorLine(int x1, int y1, int x2, int y2);
  // Strokes through the given points in order, closing back to the first when asked.
  void path(const std::vector<SketchPoint>& pts, bool closed = false);
  // A path and its mirror image.
  void mirrorPath(const std::vector<SketchPoint>& pts, bool closed = false);
  // A point on which strokes break even where no stroke ends.
  void dot(int x, int y);
  // The figure: points in first-drawn order, lines split at points, duplicates dropped.
  Figure build(const std::string& name) const;

 private:
  std::vector<SketchPoint> ends_;
  std::vector<std::pair<SketchPoint, SketchPoint>> strokes_;
};

// Why a figure is not clean, or empty when it is: the catalogue's geometry rules plus the
// readability limits (angles between lines, spacing of crossings).
std::string figureFlaw(const Figure& figure);

// Shifts a figure so that its bounding box is centred on x = 240 (rounded to 5 units).
Figure centred(Figure figure);

// A canonical text of the figure's geometry, equal for figures that draw the same thing.
std::string figureKey(const Figure& figure);

}  // namespace tracery
