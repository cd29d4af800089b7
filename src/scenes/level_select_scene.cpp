#include "platform/world.h"
#include "scenes/scene_builders.h"

namespace tracery {

void buildLevelSelectScene(platform::World& world) {
  // The screen's content is built by its own issue; until then the scene holds its camera.
  addSceneCamera(world);
}

}  // namespace tracery
