/*
 * Reads the pointer's screen position from the world's input and lets the main camera convert it
 * to world space.
 */
#include "board/pointer_world.h"

#include "platform/camera.h"
#include "platform/world.h"

namespace tracery {

platform::Vec3 pointerWorldPosition(platform::World& world) {
  const platform::Camera* cam = world.mainCamera();
  if (!cam) return {};
  const platform::Vec2 s = world.input().position();
  return cam->screenToWorldPoint({s.x, s.y, 0});
}

}  // namespace tracery
