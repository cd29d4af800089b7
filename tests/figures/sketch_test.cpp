/*
 * Draws a house with Sketch, builds it into a Figure and checks how strokes are split, which flaw
 * figureFlaw names and how centred moves a figure. The tests share one base drawing and add
 * strokes to a copy of it.
 */
#include "figures/sketch.h"

#include <gtest/gtest.h>

namespace tracery {
namespace {

// A house: walls, roof and floor, 320 wide and 440 high, centred on x = 240.
Sketch house() {
  Sketch s;
  // The closing flag draws the floor from (400, 640) back to (80, 640), which gives five points
  // and five lines; the beam below makes six lines.
  s.path({{80, 640}, {80, 360}, {240, 200}, {400, 360}, {400, 640}}, true);
  s.line(80, 360, 400, 360);
  return s;
}

TEST(Sketch, StrokesBreakAtThePointsOnThem) {
  Sketch s = house();
  s.dot(240, 640);  // on the floor: the floor becomes two lines
  const Figure f = s.build("house");
  EXPECT_EQ(f.points.size(), 6u);
  EXPECT_EQ(f.lines.size(), 7u);
  EXPECT_EQ(figureFlaw(f), "");
  // The same drawing built in another order has the same key.
  Sketch t;
  // Ends are swapped, the dot comes before the floor it splits, and the outline is closed by hand,
  // so the key must depend on none of these.
  t.line(400, 360, 80, 360);
  t.dot(240, 640);
  t.path({{400, 640}, {400, 360}, {240, 200}, {80, 360}, {80, 640}, {400, 640}});
  EXPECT_EQ(figureKey(t.build("other")), figureKey(f));
}

TEST(Sketch, FlawsNameWhatAPlayerCouldNotRead) {
  struct Case {
    const char* flaw;
    // The lambdas capture nothing, so they convert to a plain function pointer.
    void (*draw)(Sketch&);
  };
  const Case cases[] = {
      {"points closer than 40", [](Sketch& s) { s.line(80, 640, 110, 620); }},
      {"dangling line", [](Sketch& s) { s.line(400, 640, 440, 680); }},
      {"point near a line", [](Sketch& s) { s.path({{80, 640}, {240, 345}, {400, 640}}); }},
      {"lines too close at a point", [](Sketch& s) { s.path({{80, 640}, {110, 400}, {240, 640}}); }},
      {"shallow crossing", [](Sketch& s) { s.path({{80, 640}, {120, 570}, {360, 430}, {400, 360}}); s.line(80, 640, 400, 360); }},
      {"three lines cross at one spot",
       [](Sketch& s) { s.line(80, 640, 400, 360); s.line(80, 360, 400, 640); s.line(240, 360, 240, 640); }},
      {"width", [](Sketch& s) { s.path({{80, 360}, {30, 500}, {80, 640}}); s.path({{400, 360}, {440, 500}, {400, 640}}); }},
  };
  for (const Case& c : cases) {
    // A fresh house for each row keeps one row's extra strokes from causing the next row's flaw.
    Sketch s = house();
    c.draw(s);
    EXPECT_EQ(figureFlaw(s.build(c.flaw)), c.flaw);
  }
}

TEST(Sketch, CentredShiftsTheFigureOntoTheMiddleColumn) {
  Figure f = house().build("house");
  // Moves the house from 80..400 to 40..360, so centred has real work to do.
  for (auto& p : f.points) p.x -= 40;
  const Figure c = centred(f);
  int lo = 1000, hi = 0;
  for (const auto& p : c.points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  // The sum of both edges is twice the middle: 80 + 400 = 480, which is 2 * 240.
  EXPECT_EQ(lo + hi, 480);
}

}  // namespace
}  // namespace tracery
