#pragma once
// The tracer tip: the object the player drags over the board. Its collider's contacts with
// point objects drive the traversal rules; its rubber band runs from the stroke's current
// start point to the tip.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery {

class LevelController;
class StrokeHelp;

class MainPoint final : public platform::ComponentOf<MainPoint> {
 public:
  static constexpr std::string_view typeName = "MainPoint";
  static void describe(platform::TypeBuilder<MainPoint>& t);

  // Finds the scene's board controller and its stroke help.
  void start() override;
  // A contact with a point object: touch sound, then the move from the start point is tested
  // (one that advances no line is reported to the stroke help as a wrong move).
  void onTriggerEnter2D(platform::Collider2D& other) override;
  // A drag that began on the tip itself: the tip keeps its place and takes the band's depth.
  void onPointerDrag() override;

  // Makes `point` the start point and restarts the rubber band there; the tip stays put.
  void setStartPoint(platform::GameObject* point);
  // The point object the current piece of the stroke begins at (null before the first press).
  platform::GameObject* getStartPoint() const { return startPoint.get(); }
  // Moves the tip to world position `pos`, the rubber band's end with it.
  void setPosition(platform::Vec3 pos);

  platform::Ref<platform::LineRenderer> lineRenderer;
  // While true a press on a point chooses no start point (a scene setting; false in play).
  bool isActive = false;
  platform::Ref<LevelController> controller;

 private:
  platform::Ref<platform::GameObject> startPoint;
  platform::Ref<StrokeHelp> help;  // found when the scene starts; none in a scene without it
};

}  // namespace tracery
