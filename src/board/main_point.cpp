/*
 * Moves the drag tip with its rubber band and turns the tip's contacts into traversal moves. End 0
 * of the band stays at the start point while end 1 follows the tip. A contact goes through the
 * name test and the sound to checkLine on the controller, and a move that changes nothing goes on
 * to the help. Without a controller a contact is heard but counts as no move.
 */
#include "board/main_point.h"

#include "audio/sound_manager.h"
#include "board/level_controller.h"
#include "board/stroke_help.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery {

using platform::GameObject;
using platform::Vec3;

void MainPoint::describe(platform::TypeBuilder<MainPoint>& t) {
  t.field("lineRenderer", &MainPoint::lineRenderer)
      .field("isActive", &MainPoint::isActive)
      .field("controller", &MainPoint::controller)
      .field("startPoint", &MainPoint::startPoint, platform::Access::Private)
      .field("help", &MainPoint::help, platform::Access::Private)
      .op("setStartPoint", &MainPoint::setStartPoint)
      .op("getStartPoint", &MainPoint::getStartPoint)
      .op("setPosition", &MainPoint::setPosition);
}

void MainPoint::start() {
  controller = platform::Ref<LevelController>(world().findObjectOfType<LevelController>());
  help = platform::Ref<StrokeHelp>(world().findObjectOfType<StrokeHelp>());
}

void MainPoint::setStartPoint(GameObject* point) {
  startPoint = platform::Ref<GameObject>(point);
  if (!point) return;
  const Vec3 p = point->transform().position();
  if (auto* band = lineRenderer.get()) {
    band->setPosition(0, p);
    band->setPosition(1, p);
  }
}

void MainPoint::setPosition(Vec3 pos) {
  transform().setPosition(pos);
  if (auto* band = lineRenderer.get()) band->setPosition(1, pos);
}

void MainPoint::onTriggerEnter2D(platform::Collider2D& other) {
  GameObject& touched = other.gameObject();
  // Point objects are recognised by name (ordinal, case-sensitive).
  if (touched.name().find("point") == std::string::npos) return;
  // Played before the tests below, so a point is heard even when no start point is chosen or when
  // it is the start point itself.
  SoundManager::Instance().audioTouchPlay();
  GameObject* from = startPoint.get();
  if (!from || from == &touched) return;
  LevelController* board = controller.get();
  if (!board) return;
  // The step count on both sides of checkLine tells whether the move advanced a line; an unchanged
  // count makes it a wrong move.
  const int before = board->completeLineCount;
  board->checkLine(from, &touched);
  if (board->completeLineCount != before) return;
  if (StrokeHelp* h = help.get()) h->noteWrongMove(&touched);
}

void MainPoint::onPointerDrag() {
  const Vec3 here = transform().position();
  const float z = lineRenderer ? lineRenderer->transform().position().z : here.z;
  setPosition({here.x, here.y, z});
}

}  // namespace tracery
