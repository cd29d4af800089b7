#pragma once
// Level 1's lesson in dragging: until the level has been passed once, if no press comes
// within a while of the level opening, a hand traces the first two moves of a solution over
// the board, again and again, until the first press. It takes no input.

#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery {

class DemoHand final : public platform::ComponentOf<DemoHand> {
 public:
  static constexpr std::string_view typeName = "DemoHand";
  static void describe(platform::TypeBuilder<DemoHand>& t);

  // Seconds without a press before the hand shows.
  static constexpr double kDelay = 2.0;
  // Seconds of one move of the hand, and of the pause before it starts again.
  static constexpr double kMoveSeconds = 0.9, kRestSeconds = 0.7;

  // Decides whether the lesson is given (level 1, never passed) and where the hand goes.
  void start() override;
  // Shows the hand after the delay, moves it along its path, and ends the lesson at the first press.
  void update() override;
  // While it teaches: the end of the delay, then every frame.
  double secondsUntilDue() const override;

  // The level index whose figure the hand traces (level 1).
  int level = 0;
  // The hand: shown only while it teaches (scene), with the trail it draws behind it from
  // the point its move began at (a line renderer on the hand's object).
  platform::Ref<platform::GameObject> hand;
  platform::Ref<platform::LineRenderer> trail;

 private:
  bool teaching = false;
  double openedAt = 0;
  long pressesAtOpen = 0;
  platform::Vec3 path[3]{};  // the start point and the points of the first two moves
};

}  // namespace tracery
