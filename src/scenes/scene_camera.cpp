/*
 * Adds the camera shared by the scene builders, ten units back from the z = 0 plane, with its
 * component's settings unchanged.
 */
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"

namespace tracery {

platform::GameObject& addSceneCamera(platform::World& world) {
  platform::GameObject& cam = world.createObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<platform::Camera>();
  return cam;
}

}  // namespace tracery
