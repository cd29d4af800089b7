#pragma once
// A short shake of its object about z, dying away: a locked level's padlock when pressed.

#include <string_view>

#include "platform/component.h"

namespace tracery {

class Wiggle final : public platform::ComponentOf<Wiggle> {
 public:
  static constexpr std::string_view typeName = "Wiggle";
  static void describe(platform::TypeBuilder<Wiggle>& t);

  static constexpr double kSeconds = 0.45;
  static constexpr float kDegrees = 16;  // the first swing
  static constexpr double kSwings = 4;   // back and forth, per second of the shake's length

  // Starts the shake again from its first swing.
  void play();
  // Turns the object for the shake's time; upright once it is over.
  void update() override;
  // Every frame while it shakes.
  double secondsUntilDue() const override { return startedAt >= 0 ? 0 : platform::kNeverDue; }

 private:
  double startedAt = -1;  // game time, -1 while still
};

}  // namespace tracery
