#include "scenes/scenes.h"

#include "platform/scene_registry.h"
#include "platform/world.h"
#include "scenes/game_types.h"
#include "scenes/scene_builders.h"
#include "scenes/shapes.h"

namespace tracery {

void registerScenes() {
  using platform::SceneRegistry;
  registerGameTypes();
  registerShapes();
  SceneRegistry::addScene("MainMenu", buildMainMenuScene);
  SceneRegistry::addScene("LevelSelect", buildLevelSelectScene);
  SceneRegistry::addScene("GameScene", buildGameScene);
  SceneRegistry::addScene("Settings", buildSettingsScene);
  SceneRegistry::addScene("Editor", buildEditorScene);
  SceneRegistry::addResource("AudioManager", buildAudioManagerTemplate);
}

}  // namespace tracery
