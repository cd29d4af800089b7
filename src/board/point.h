#pragma once
// The input of a point object: a press chooses the stroke's start point (until the first
// traversal step) and shrinks every point's touch radius; a drag that begins on a point
// moves the tracer tip with the pointer, keeping the offset of the press.

#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery {

class MainPoint;

class Point final : public platform::ComponentOf<Point> {
 public:
  static constexpr std::string_view typeName = "Point";
  static void describe(platform::TypeBuilder<Point>& t);

  // Finds the scene's tracer tip.
  void start() override;
  // A press on this point (ignored once the stroke is under way).
  void onPointerDown() override;
  // A drag that began on this point: the tip follows the pointer, offset as at the press.
  void onPointerDrag() override;

 private:
  platform::Ref<MainPoint> mainPoint;
  platform::Vec3 screenPoint{};  // stays zero: its z is the depth the pointer is converted at
  platform::Vec3 offset{};
};

}  // namespace tracery
