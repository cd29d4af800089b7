/*
 * Connects scene names to their builder functions and registers them, along with the shapes, the
 * component types and the audio template. registerScenes is the full start-up step;
 * registerSceneBuilders does the same without the types.
 */
#include "scenes/scenes.h"

#include <algorithm>

#include "platform/scene_registry.h"
#include "platform/world.h"
#include "scenes/game_types.h"
#include "scenes/scene_builders.h"
#include "scenes/shapes.h"

namespace tracery {

namespace {

struct SceneEntry {
  const char* name;
  platform::SceneRegistry::Builder build;
};
// Both the registry and gameScenes read this table, so a scene added here appears in both.
constexpr SceneEntry kScenes[] = {{"MainMenu", buildMainMenuScene},
                                  {"LevelSelect", buildLevelSelectScene},
                                  {"GameScene", buildGameScene},
                                  {"Settings", buildSettingsScene},
                                  {"Editor", buildEditorScene}};

}  // namespace

void registerSceneBuilders() {
  using platform::SceneRegistry;
  registerShapes();
  for (const SceneEntry& e : kScenes) SceneRegistry::addScene(e.name, e.build);
  SceneRegistry::addResource("AudioManager", buildAudioManagerTemplate);
}

void registerScenes() {
  registerGameTypes();
  registerSceneBuilders();
}

// Registers first, so the listed scenes are known to the registry. The sorted list is built once,
// and the returned reference stays valid afterwards.
const std::vector<std::string>& gameScenes() {
  registerScenes();
  // The table's names, sorted as the registry lists them.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SceneEntry& e : kScenes) v.emplace_back(e.name);
    std::sort(v.begin(), v.end());
    return v;
  }();
  return names;
}

}  // namespace tracery
