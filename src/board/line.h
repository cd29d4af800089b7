#pragma once
// A line of the board: a segment between two point objects, drawn by its line renderer; its
// colour is its traversal state (red: two passes left, cyan: one, yellow: none). One-way
// kinds show an arrow at the middle pointing from the first point to the second.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery {

// The direction angle of p -> q in degrees, between -180 and 180: 0 towards +x, 90 towards
// +y, -90 towards -y, +180 exactly towards -x, and 0 when the two points coincide.
float directionAngle(platform::Vec2 p, platform::Vec2 q);

class Line final : public platform::ComponentOf<Line> {
 public:
  static constexpr std::string_view typeName = "Line";
  static void describe(platform::TypeBuilder<Line>& t);

  // Line kinds (`tipe`).
  static constexpr int kPlain = 1;
  static constexpr int kDouble = 2;
  static constexpr int kOneWay = 3;
  static constexpr int kOneWayDouble = 4;

  // Finds the line renderer of its own object, before anything else reaches the line.
  void awake() override;

  // Sets the line up between two point objects with kind `lineTipe`: ends, colour, arrow.
  void createLine(platform::GameObject* point1, platform::GameObject* point2, int lineTipe);
  // Makes `color` the line's colour: stored, on both ends of the renderer, and on the arrow.
  void setLineColor(platform::Color color);
  // The line's colour (its traversal state).
  platform::Color getLineColor() const { return lineColor; }
  // The point object at the line's first end.
  platform::GameObject* getPoint1() const { return point1.get(); }
  // The point object at the line's second end.
  platform::GameObject* getPoint2() const { return point2.get(); }

  int tipe = 0;
  platform::Ref<platform::LineRenderer> lineRenderer;
  platform::Ref<platform::GameObject> arrow;

 private:
  // Places the arrow at the middle of the line and turns it along point1 -> point2.
  void rotateArrow(platform::GameObject* from, platform::GameObject* to);

  platform::Ref<platform::GameObject> point1;
  platform::Ref<platform::GameObject> point2;
  platform::Color lineColor{};
};

}  // namespace tracery
