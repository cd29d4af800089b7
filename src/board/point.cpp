/*
 * Passes presses and drags on a point object to the tip found by start(). A press stores the
 * offset from the pointer to the point and makes this point the tip's start; a drag adds that
 * offset to the pointer.
 */
#include "board/point.h"

#include "board/level_controller.h"
#include "board/main_point.h"
#include "board/pointer_world.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery {

using platform::Vec3;

void Point::describe(platform::TypeBuilder<Point>& t) {
  using platform::Access;
  t.field("mainPoint", &Point::mainPoint, Access::Private)
      .field("screenPoint", &Point::screenPoint, Access::Private)
      .field("offset", &Point::offset, Access::Private);
}

void Point::start() { mainPoint = platform::Ref<MainPoint>(world().findObjectOfType<MainPoint>()); }

void Point::onPointerDown() {
  MainPoint* tip = mainPoint.get();
  LevelController* board = tip ? tip->controller.get() : nullptr;
  // Once the first step is made the start point can no longer be chosen.
  if (board && board->completeLineCount > 0) return;
  offset = transform().position() - pointerWorldPosition(world());
  if (!tip || tip->isActive) return;
  tip->setStartPoint(&gameObject());
  if (board) board->setPointSize(board->getMinPointSize());
}

void Point::onPointerDrag() {
  MainPoint* tip = mainPoint.get();
  if (!tip) return;
  const Vec3 w = pointerWorldPosition(world());
  // With the point at x 2 and the press at x 2.3 the offset is -0.3, so a pointer at x 5 puts the
  // tip at 4.7.
  tip->setPosition({w.x + offset.x, w.y + offset.y, tip->transform().position().z});
}

}  // namespace tracery
