#include "board/game_clock.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

std::string clockText(int second) {
  int minutes = second / 60;
  if (second >= 3600) minutes = minutes % 60;
  std::string text = minutes <= 9 ? "0" : "";
  text += std::to_string(minutes) + " : ";
  const int seconds = second - (second / 60) * 60;
  if (seconds <= 9) text += "0";
  text += std::to_string(seconds);
  return text;
}

int smallHandAngle(int second) { return (second / 60) * -6; }

void GameClock::describe(platform::TypeBuilder<GameClock>& t) {
  t.field("bigArrow", &GameClock::bigArrow)
      .field("smollArrow", &GameClock::smollArrow)
      .field("textTime", &GameClock::textTime)
      .field("currentLevelLabel", &GameClock::currentLevelLabel)
      .field("iTime", &GameClock::elapsedSeconds, platform::Access::Private)
      .op("getTime", &GameClock::getTime);
}

void GameClock::start() {
  elapsedMicros_ = 0;
  const long long number = static_cast<long long>(GameManager::Instance().getCurrentLevel()) + 1;
  if (auto* label = currentLevelLabel.get()) label->text = "Level : " + std::to_string(number);
}

void GameClock::fixedUpdate() {
  if (GameManager::Instance().isPause) return;
  const float dt = world().deltaTime();
  elapsedMicros_ += std::llround(static_cast<double>(dt) * 1e6);
  getTime(static_cast<int>(elapsedMicros_ / 1'000'000));
  if (auto* hand = bigArrow.get()) hand->transform().rotateZ(dt * -6.0f);
}

std::string GameClock::getTime(int second) {
  // A missing hand or label ends the update: nothing after it changes.
  platform::GameObject* hand = smollArrow.get();
  if (!hand) return "";
  hand->transform().setEulerAngles({0, 0, static_cast<float>(smallHandAngle(second))});
  platform::TextLabel* label = textTime.get();
  if (!label) return "";
  std::string text = clockText(second);
  label->text = text;
  return text;
}

}  // namespace tracery
