#include "scenes/scenes.h"

#include <algorithm>
#include <utility>

#include "platform/scene_registry.h"
#include "platform/world.h"
#include "scenes/game_types.h"
#include "scenes/scene_builders.h"
#include "scenes/shapes.h"

namespace tracery {

namespace {

std::vector<std::string>& registeredGameScenes() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

void registerScenes() {
  using platform::SceneRegistry;
  static bool once = false;
  const std::vector<std::string> before = SceneRegistry::sceneNames();
  registerGameTypes();
  registerShapes();
  struct Entry {
    const char* name;
    SceneRegistry::Builder build;
  };
  static constexpr Entry kScenes[] = {{"MainMenu", buildMainMenuScene},
                                      {"LevelSelect", buildLevelSelectScene},
                                      {"GameScene", buildGameScene},
                                      {"Settings", buildSettingsScene},
                                      {"Editor", buildEditorScene}};
  for (const Entry& e : kScenes) SceneRegistry::addScene(e.name, e.build);
  SceneRegistry::addResource("AudioManager", buildAudioManagerTemplate);
  // The first call sees which names are the game's: those it added.
  if (std::exchange(once, true)) return;
  for (const std::string& name : SceneRegistry::sceneNames()) {
    if (std::find(before.begin(), before.end(), name) == before.end()) registeredGameScenes().push_back(name);
  }
}

const std::vector<std::string>& gameScenes() {
  registerScenes();
  return registeredGameScenes();
}

}  // namespace tracery
