#include "progress/level_select_button.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "audio/sound_manager.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/decimal_text.h"
#include "progress/game_manager.h"
#include "progress/records.h"
#include "progress/wiggle.h"

namespace tracery {

namespace {

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (platform::GameObject* o = object.get()) o->setActive(active);
}

// A time for a tile: minutes and seconds, "0:42", "12:05".
std::string shortTime(int seconds) {
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

bool fitsInt(std::int64_t n) {
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

void LevelSelectButton::describe(platform::TypeBuilder<LevelSelectButton>& t) {
  t.field("label", &LevelSelectButton::label)
      .field("imgLock", &LevelSelectButton::imgLock)
      .field("imgV", &LevelSelectButton::imgV)
      .field("buttonStartNumber", &LevelSelectButton::buttonStartNumber)
      .field("imgStar", &LevelSelectButton::imgStar)
      .field("bestLabel", &LevelSelectButton::bestLabel)
      .op("resetButtonNameState", &LevelSelectButton::resetButtonNameState)
      .op("ClickButton", &LevelSelectButton::ClickButton);
}

void LevelSelectButton::resetButtonNameState(int stage) {
  // In 64 bits: a stored page far outside 0..5 must not overflow. A number beyond 32 bits
  // names no level, so it reads as locked (and its label cannot start anything).
  const std::int64_t n = std::int64_t(buttonStartNumber) + std::int64_t(stage) * 20;
  if (platform::TextLabel* text = label.get()) text->text = std::to_string(n);
  const int state = fitsInt(n) ? GameManager::Instance().getLevelState(int(n)) : int(GameManager::close);
  if (state < GameManager::close || state > GameManager::passed) {
    return;  // an unknown state keeps the look the button had
  }
  const bool passed = state == GameManager::passed;
  setActive(imgLock, state == GameManager::close);
  setActive(imgV, passed);
  const int fontSize = state == GameManager::close ? kLockedFontSize : kOpenFontSize;
  if (platform::TextLabel* text = label.get()) text->fontSize = fontSize;
  // The records of a passed level.
  const int best = passed ? bestTime(GameManager::Instance(), int(n)) : -1;
  setActive(imgStar, passed && hasStar(GameManager::Instance(), int(n)));
  if (platform::TextLabel* text = bestLabel.get()) {
    text->text = best >= 0 ? shortTime(best) : "";
    text->gameObject().setActive(best >= 0);
  }
}

void LevelSelectButton::ClickButton() {
  SoundManager::Instance().audioClickPlay();
  const platform::TextLabel* text = label.get();
  if (!text) return;
  const std::optional<int> n = parseDecimalInt(text->text);
  if (!n) return;  // not a level number: nothing written, nothing loaded
  GameManager& gm = GameManager::Instance();
  if (gm.getLevelState(*n) == GameManager::close) {
    // Locked: the padlock shakes, where the button has one that shakes.
    if (Wiggle* shake = imgLock ? imgLock->getComponent<Wiggle>() : nullptr) shake->play();
    return;
  }
  if (*n == std::numeric_limits<int>::min()) return;  // its index would not fit
  gm.setCurrentLevel(*n - 1);
  world().loadScene("GameScene");
}

}  // namespace tracery
