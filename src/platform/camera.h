#pragma once
// An orthographic camera: converts between screen pixels and world units.

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr std::string_view typeName = "Camera";
  static void describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize).field("aspect", &Camera::aspect);
  }

  // World point seen at screen pixel (x, y) (origin bottom-left); z of the result is
  // `screen.z` in front of the camera, as engines do for orthographic cameras.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // Screen pixel where world point `p` is seen.
  Vec3 worldToScreenPoint(Vec3 p) const;
  // The viewport in screen pixels: the letterboxed design frame.
  struct Rect {
    float x = 0, y = 0, w = 480, h = 800;
  };
  Rect pixelRect() const;

  float orthographicSize = 4;  // half the view's height in world units
  float aspect = 0.6f;         // width / height
};

}  // namespace tracery::platform
