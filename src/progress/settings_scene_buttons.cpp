/*
 * Exposes the back button's click as a named operation and passes it to GameManager, which changes
 * the scene.
 */
#include "progress/settings_scene_buttons.h"

#include "progress/game_manager.h"

namespace tracery {

void SettingsSceneButtons::describe(platform::TypeBuilder<SettingsSceneButtons>& t) {
  t.op("backButtonClick", &SettingsSceneButtons::backButtonClick);
}

void SettingsSceneButtons::backButtonClick() { GameManager::Instance().GoTooMainMenuScene(); }

}  // namespace tracery
