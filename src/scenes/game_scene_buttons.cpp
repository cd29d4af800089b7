#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_menu_buttons.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::World;

void addGameSceneButtons(World& world) {
  GameMenuButtons& buttons = world.createObject("GameMenuButtons").addComponent<GameMenuButtons>();

  // In play: a bar of four under the figure. Hint answers to the stroke help (addStrokeHelp).
  auto barButton = [](float slot, const char* text) {
    return ui::ButtonLook{{(slot - 1.5f) * theme::kPlayBarStep, theme::kPlayBarY, theme::kUiDepth},
                          theme::kPlayBarButtonSize, theme::kShapeButton, theme::kButtonColor, text,
                          theme::kSmallButtonFontSize, theme::kOrderUi, theme::kOrderUiText};
  };
  ui::addButton(world, "Back", nullptr, barButton(0, "Back"), buttons, "BackBottonClick");
  ui::addButton(world, "Replay", nullptr, barButton(1, "Replay"), buttons, "ReloadLevelButtonClick");
  ui::addButton(world, "Hint", nullptr, barButton(2, "Hint"));
  ui::addButton(world, "Skip", nullptr, barButton(3, "Skip"), buttons, "skipButton");

  // On the finish panel. The panel zooms from scale 0 to its full scale, so each button is
  // scaled back by that factor (drawn at its natural size once the panel is in) and placed in
  // the panel's units.
  GameObject* panel = ui::findInScene(world, "finishBg");
  if (!panel) return;
  const float unscale = 1.0f / theme::kFinishScale;
  auto panelButton = [&](float x, const char* text) {
    return ui::ButtonLook{{x * unscale, theme::kPanelButtonsY * unscale, -0.1f}, theme::kPanelButtonSize,
                          theme::kShapeButton, theme::kButtonColor, text, theme::kButtonFontSize,
                          theme::kOrderPanelButton, theme::kOrderPanelButtonText};
  };
  GameObject& next = ui::addButton(world, "Next", panel, panelButton(theme::kPanelButtonsX, "Next"), buttons,
                                   "NextLevelButton");
  GameObject& retry = ui::addButton(world, "Retry", panel, panelButton(-theme::kPanelButtonsX, "Retry"), buttons,
                                    "ReloadLevelButtonClick");
  for (GameObject* o : {&next, &retry}) o->transform().setLocalScale({unscale, unscale, 1});
}

}  // namespace tracery
