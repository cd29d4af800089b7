#pragma once
// The level clock: the level number, and the time spent on the level as MM : SS and on a
// two-handed face. Counts fixed steps, so it keeps pace whatever the frame rate, and stands
// still while the game manager's pause flag is set.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

// The clock's text for `second` whole seconds: "MM : SS", hours not shown.
std::string clockText(int second);

// The small hand's absolute turn for `second` seconds: -6 degrees per whole minute.
int smallHandAngle(int second);

// The angle a hand is drawn at for its rotation `degrees`: whole ticks of 6 degrees (the
// picture of a second or a minute), reached half a fixed step early so that the float sum of
// the big hand's turns never shows a tick late.
float tickedAngle(float degrees);

class GameClock final : public platform::ComponentOf<GameClock> {
 public:
  static constexpr std::string_view typeName = "GameClock";
  static void describe(platform::TypeBuilder<GameClock>& t);

  // Starts from zero and shows the level number (or the play session's label for a figure).
  void start() override;
  // Adds one fixed step unless paused; updates the text and both hands.
  void fixedUpdate() override;
  // Game time until the picture of the clock next changes: the fixed step at which the label
  // shows another second or the big hand reaches its next tick; never while paused.
  double secondsUntilDue() const override;

  // Sets the small hand and the time label for `second` seconds; returns the label's text
  // ("" when the hand or the label is missing, the label then keeping its text).
  std::string getTime(int second);
  // The whole seconds counted so far: what the clock shows.
  int seconds() const { return static_cast<int>(elapsedMicros_ / 1'000'000); }

  platform::Ref<platform::GameObject> bigArrow;     // turns 6 degrees per second
  platform::Ref<platform::GameObject> smollArrow;   // turns 6 degrees per minute
  platform::Ref<platform::TextLabel> textTime;      // "MM : SS"
  platform::Ref<platform::TextLabel> currentLevelLabel;  // "Level : " and the level number

 private:
  // Seconds counted so far (the table's "iTime").
  float elapsedSeconds() const { return static_cast<float>(static_cast<double>(elapsedMicros_) / 1e6); }

  // The time counted, in whole microseconds: each fixed step adds its length rounded to a
  // microsecond, so an hour of 0.02 s steps is exactly 3,600 s. (A float sum of the steps ran
  // about 2.9 s fast per hour, and even a double sum of the float step lands just short of
  // each whole second.)
  std::int64_t elapsedMicros_ = 0;
};

}  // namespace tracery
