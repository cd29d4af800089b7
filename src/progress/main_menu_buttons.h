#pragma once
// The main menu's buttons, and what the menu does when it opens: refresh the sound switches
// and set the adverts going (creating the managers on the first visit), then show the
// records (stars won, the daily streak) and today's daily figure, and play the figure of the
// link the game was opened with, if any.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

class MainMenuButtons final : public platform::ComponentOf<MainMenuButtons> {
 public:
  static constexpr std::string_view typeName = "MainMenuButtons";
  static void describe(platform::TypeBuilder<MainMenuButtons>& t);

  // Opening step: sound refresh, interstitial and rewarded loads, banner; then the records
  // and the daily figure's label, and an opening link's figure.
  void start() override;

  // "Play": click, then the level scene on the stored current level.
  void PlayButtonClick();
  // "Levels": click, then the level-select screen.
  void LevelSelectButtonClick();
  // "Settings": the settings screen, silently.
  void SettingsButtonClick();
  // "Daily : 24 Dec": click, then today's daily figure in the level scene.
  void DailyButtonClick();
  // "Create": click, then the figure editor.
  void CreateButtonClick();

  platform::Ref<platform::TextLabel> dailyLabel;   // the Daily button's label
  platform::Ref<platform::TextLabel> starsLabel;   // "Stars : 12 / 120"
  platform::Ref<platform::TextLabel> streakLabel;  // "Streak : 3"
  platform::Ref<platform::TextLabel> noticeLabel;  // says when an opening link could not be played
};

}  // namespace tracery
