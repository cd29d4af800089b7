#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_menu_buttons.h"
#include "progress/play_session.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::World;

PlayBar addGameSceneButtons(World& world, GameObject& panel) {
  GameMenuButtons& buttons = ui::addObject(world, "GameMenuButtons").addComponent<GameMenuButtons>();

  // In play: a bar of four under the figure. Hint answers to the stroke help (addStrokeHelp).
  const auto barButton = [&](const char* name, float slot, const char* handler) -> GameObject& {
    return ui::addPlainButton(world, name, (slot - 1.5f) * theme::kPlayBarStep, theme::kPlayBarY,
                              theme::kPlayBarButtonSize, theme::kSmallButtonFontSize, &buttons, handler);
  };
  // A figure of the play session is no catalogue level: there is none to skip to, and the bar's
  // three buttons stand centred.
  const PlaySession* session = PlaySession::live();
  const bool figure = PlaySession::playingFigure();
  const float first = figure ? 0.5f : 0.0f;
  barButton("Back", first, "BackBottonClick");
  GameObject& replay = barButton("Replay", first + 1, "ReloadLevelButtonClick");
  GameObject& hint = barButton("Hint", first + 2, nullptr);
  if (!figure) barButton("Skip", 3, "skipButton");

  // On the finish panel. The panel zooms from scale 0 to its full scale, so each button is
  // scaled back by that factor (drawn at its natural size once the panel is in) and placed in
  // the panel's units.
  const float unscale = 1.0f / theme::kFinishScale;
  // A daily or shared figure's panel has Share between Retry and Next.
  const bool share = figure && (session->kind == PlaySession::daily || session->kind == PlaySession::shared);
  const float x = share ? theme::kPanelThreeX : theme::kPanelButtonsX;
  auto panelButton = [&](float at, const char* text) {
    return ui::ButtonLook{{at * unscale, theme::kPanelButtonsY * unscale, -0.1f},
                          share ? theme::kPanelThreeButtonSize : theme::kPanelButtonSize, theme::kShapeButton,
                          theme::kButtonColor, text, theme::kButtonFontSize, theme::kOrderPanelButton,
                          theme::kOrderPanelButtonText};
  };
  std::vector<GameObject*> onPanel{
      &ui::addButton(world, "Next", &panel, panelButton(x, "Next"), &buttons, "NextLevelButton"),
      &ui::addButton(world, "Retry", &panel, panelButton(-x, "Retry"), &buttons, "ReloadLevelButtonClick")};
  if (share)
    onPanel.push_back(&ui::addButton(world, "Share", &panel, panelButton(0, "Share"), &buttons, "ShareButtonClick"));
  for (GameObject* o : onPanel) o->transform().setLocalScale({unscale, unscale, 1});
  return {hint, replay};
}

}  // namespace tracery
