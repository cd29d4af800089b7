#pragma once
// The level scene's buttons (back, replay, next, skip), and what the scene does when it
// opens: keep an interstitial loading and show the banner.

#include <string_view>

#include "platform/component.h"

namespace tracery {

class GameMenuButtons final : public platform::ComponentOf<GameMenuButtons> {
 public:
  static constexpr std::string_view typeName = "GameMenuButtons";
  static void describe(platform::TypeBuilder<GameMenuButtons>& t);

  // Opening step: loads an interstitial unless one is ready, then shows the banner.
  void start() override;

  // "Back": the level-select screen, then the click.
  void BackBottonClick();
  // "Replay" and "Retry": the same level again, then the error sound.
  void ReloadLevelButtonClick();
  // "Next": the next level (or level select after the last), silently.
  void NextLevelButton();
  // "Skip": through a rewarded advert when one can show now; otherwise an interstitial if one
  // is loaded, and the skip at once. Every press does one or the other.
  void skipButton();
};

}  // namespace tracery
