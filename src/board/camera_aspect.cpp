#include "board/camera_aspect.h"

#include <vector>

#include "platform/camera.h"
#include "platform/world.h"

namespace tracery {

namespace {

std::vector<platform::Camera*> activeCameras(platform::World& world) {
  std::vector<platform::Camera*> cams = world.findObjectsOfType<platform::Camera>();
  std::erase_if(cams, [](const platform::Camera* c) { return !c->enabled; });
  return cams;
}

}  // namespace

void CameraAspect::start() {
  // The count and the list are fetched again for every camera.
  for (std::size_t i = 0; i < activeCameras(world()).size(); ++i) activeCameras(world())[i]->aspect = kAspect;
}

}  // namespace tracery
