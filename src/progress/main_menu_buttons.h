#pragma once
// The main menu's buttons, and what the menu does when it opens: refresh the sound switches
// and set the adverts going (creating the managers on the first visit).

#include <string_view>

#include "platform/component.h"

namespace tracery {

class MainMenuButtons final : public platform::ComponentOf<MainMenuButtons> {
 public:
  static constexpr std::string_view typeName = "MainMenuButtons";
  static void describe(platform::TypeBuilder<MainMenuButtons>& t);

  // Opening step: sound refresh, interstitial and rewarded loads, banner.
  void start() override;

  // "Play": click, then the level scene on the stored current level.
  void PlayButtonClick();
  // "Levels": click, then the level-select screen.
  void LevelSelectButtonClick();
  // "Settings": the settings screen, silently.
  void SettingsButtonClick();
};

}  // namespace tracery
