#pragma once
// The level-select screen's controller: opens on the stored page, slides the two page objects
// left and right (the arrows lock for the length of a slide), back and settings.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "progress/stage.h"

namespace tracery {

class LevelSelectMenuButtons final : public platform::ComponentOf<LevelSelectMenuButtons> {
 public:
  static constexpr std::string_view typeName = "LevelSelectMenuButtons";
  static void describe(platform::TypeBuilder<LevelSelectMenuButtons>& t);

  // How far a page object stands beside the one in view, in its parent's units.
  static constexpr float kPageOffset = 350.0f;

  // Opening step: fills stage1 with the stored page and readies the arrows.
  void start() override;

  // Left arrow: click; unless locked or on page 0, slides in the previous page.
  void LeftButtonClick();
  // Right arrow: click; unless locked or on the last page, slides in the next page.
  void RightButtonClick();
  // Back: click, then the main menu.
  void BackToMenuButton();
  // Settings: the settings screen, silently.
  void settingsButtonClick();
  // Run by name once a slide is over: the arrows take presses again.
  void activateButtons();

  platform::Ref<Stage> stage1;  // scene: the page object in view when the screen opens
  platform::Ref<Stage> stage2;  // scene: the other page object

 private:
  // Places the incoming page object on the `side` (+1 right, -1 left), fills it with the
  // stored page and slides both page objects by one offset towards the other side.
  void slideFrom(float side);

  platform::Ref<Stage> activeStage;
  bool buttonsActive = false;
  float deltaTime = 0.5f;  // length of a slide and of the arrows' lock, in seconds
};

}  // namespace tracery
