#pragma once
// An orthographic camera: which part of the world the design frame shows, and the conversions
// between screen pixels and world units through it. Drawing maps the world into the frame
// through the main camera's view and the frame into the surface through fitFrame; pointer
// input maps back through the same two steps, so the two always agree.

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

// The part of the world the frame shows: the design frame's rectangle centred on `centre`,
// `scale` frame units to a world unit. The default view is the design frame itself.
struct CameraView {
  Vec2 centre{0, 0};
  float scale = 1;

  // The frame position of a world point.
  Vec2 toFrame(Vec2 world) const { return {(world.x - centre.x) * scale, (world.y - centre.y) * scale}; }
  // The world point at a frame position.
  Vec2 toWorld(Vec2 frame) const { return {centre.x + frame.x / scale, centre.y + frame.y / scale}; }
  friend bool operator==(const CameraView&, const CameraView&) = default;
};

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
  // The viewport in screen pixels (origin bottom-left): the letterboxed design frame.
  struct Rect {
    float x = 0, y = 0, w = 480, h = 800;
  };
  Rect pixelRect() const;
  // What the camera shows: centred on its x and y, orthographicSize world units from the
  // middle to the top (a size that is not positive shows the design frame's 4).
  CameraView view() const;
  // Screen pixels to a world unit, as the camera shows the world.
  float pixelsPerUnit() const;

  float orthographicSize = 4;  // half the view's height in world units
  // Width / height, as scenes read and set it. The picture always has the design frame's
  // proportions (what CameraAspect sets), so this stretches nothing.
  float aspect = 0.6f;
};

}  // namespace tracery::platform
