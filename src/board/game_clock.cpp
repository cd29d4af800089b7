#include "board/game_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"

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

float tickedAngle(float degrees) { return -6.0f * std::floor(-degrees / 6.0f + 0.01f); }

void GameClock::describe(platform::TypeBuilder<GameClock>& t) {
  t.field("bigArrow", &GameClock::bigArrow)
      .field("smollArrow", &GameClock::smollArrow)
      .field("textTime", &GameClock::textTime)
      .field("currentLevelLabel", &GameClock::currentLevelLabel)
      .field("iTime", &GameClock::elapsedSeconds, platform::Access::Private)
      .op("getTime", &GameClock::getTime)
      .op("seconds", &GameClock::seconds);
}

void GameClock::start() {
  elapsedMicros_ = 0;
  const long long number = static_cast<long long>(GameManager::Instance().getCurrentLevel()) + 1;
  if (auto* label = currentLevelLabel.get()) {
    label->text = PlaySession::playingFigure() ? PlaySession::live()->label : "Level : " + std::to_string(number);
  }
}

void GameClock::fixedUpdate() {
  if (GameManager::Instance().isPause) return;
  const float dt = world().deltaTime();
  elapsedMicros_ += std::llround(static_cast<double>(dt) * 1e6);
  getTime(static_cast<int>(elapsedMicros_ / 1'000'000));
  if (auto* hand = bigArrow.get()) hand->transform().rotateZ(dt * -6.0f);
}

double GameClock::secondsUntilDue() const {
  // Looked up, not Instance(): a query creates nothing. Without a manager the next step makes
  // one, unpaused.
  if (const GameManager* manager = world().findObjectOfType<GameManager>(); manager && manager->isPause) {
    return platform::kNeverDue;
  }
  // The fixed steps to come, counted exactly as fixedUpdate counts them (whole microseconds
  // for the label, a float sum of turns for the hand): the first at which the label shows
  // another second, and the first at which the big hand is drawn at another tick.
  const float dt = world().fixedDeltaTime();
  const std::int64_t stepMicros = std::llround(static_cast<double>(dt) * 1e6);
  const platform::GameObject* hand = bigArrow.get();
  // The hand is drawn at its world angle: its own turn plus its parents'.
  const float parents = hand ? hand->transform().eulerAngles().z - hand->transform().localEulerAngles().z : 0.0f;
  float turn = hand ? hand->transform().localEulerAngles().z : 0.0f;
  const float shownTick = tickedAngle(turn + parents);
  std::int64_t micros = elapsedMicros_;
  const std::int64_t shownSecond = micros / 1'000'000;
  constexpr int kMostSteps = 64;  // the label changes within 51
  int labelStep = 0, handStep = 0;
  for (int step = 1; step <= kMostSteps && labelStep == 0; ++step) {
    micros += stepMicros;
    turn += dt * -6.0f;
    if (micros / 1'000'000 != shownSecond) labelStep = step;
    if (handStep == 0 && hand && tickedAngle(turn + parents) != shownTick) handStep = step;
  }
  if (labelStep == 0) labelStep = kMostSteps;
  // The hand ticks a step or two before the label (it is drawn half a step early against the
  // float sum of its turns): then both show at the label's step, one wake-up a second.
  constexpr int kShownTogether = 2;
  const bool together = handStep == 0 || (handStep <= labelStep && labelStep - handStep <= kShownTogether);
  return world().secondsUntilFixedSteps(together ? labelStep : std::min(labelStep, handStep));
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
