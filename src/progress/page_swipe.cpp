/*
 * Compares the pointer's press and release counters with the last ones seen and turns a finished
 * sideways drag into a call to the controller's arrow handler. A new press fixes the start point
 * in world units; a new release has swipeOf judge the travel. start() must take the counters
 * first, or update() would treat earlier input as new.
 */
#include "progress/page_swipe.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery {

using platform::Vec2;

void PageSwipe::describe(platform::TypeBuilder<PageSwipe>& t) {
  t.field("controller", &PageSwipe::controller)
      .field("areaSize", &PageSwipe::areaSize)
      .field("tracking", &PageSwipe::tracking, platform::Access::Private);
}

int PageSwipe::swipeOf(Vec2 a, Vec2 b) {
  // From x 1.0 to 0.2 with dy 0.3, dx is -0.8: past 0.6, and 0.3 is within 0.4, so -1.
  const float dx = b.x - a.x, dy = b.y - a.y;
  // Mostly sideways: at most half as far up or down as across.
  if (std::fabs(dx) < kMinTravel || std::fabs(dy) > std::fabs(dx) / 2) return 0;
  return dx < 0 ? -1 : 1;
}

void PageSwipe::start() {
  seenPresses = world().input().presses();
  seenReleases = world().input().releases();
}

void PageSwipe::update() {
  const platform::PointerInput& in = world().input();
  const platform::Camera* cam = world().mainCamera();
  if (!cam) return;
  auto toWorld = [&](Vec2 s) {
    const platform::Vec3 w = cam->screenToWorldPoint({s.x, s.y, 0});
    return Vec2{w.x, w.y};
  };
  if (in.presses() != seenPresses) {
    seenPresses = in.presses();
    from = toWorld(in.pressPosition());
    const platform::Vec3 c = transform().position();
    tracking = std::fabs(from.x - c.x) <= areaSize.x / 2 && std::fabs(from.y - c.y) <= areaSize.y / 2;
  }
  if (in.releases() == seenReleases) return;
  seenReleases = in.releases();
  // If the pointer is down again, tracking stays set for the new press's own release.
  if (!tracking || in.isDown()) return;
  tracking = false;
  LevelSelectMenuButtons* arrows = controller.get();
  if (!arrows) return;
  const int way = swipeOf(from, toWorld(in.position()));
  if (way < 0) arrows->RightButtonClick();
  if (way > 0) arrows->LeftButtonClick();
}

}  // namespace tracery
