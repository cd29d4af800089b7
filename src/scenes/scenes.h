#pragma once
// The game's scenes and packaged templates, registered by name.

#include <string>
#include <vector>

namespace tracery {

// Registers the scenes ("MainMenu", "LevelSelect", "GameScene", "Settings", "Editor") and the
// packaged templates ("AudioManager"), and every game class (idempotent).
void registerScenes();

// Registers the scenes, the packaged templates and the shapes they draw, but not the game
// classes: enough for a frontend that never looks a class up by name (the browser game; a
// class's table is still built when its first component is made).
void registerSceneBuilders();

// The names of the scenes registerScenes registers (whatever it is given to register; scenes
// registered elsewhere, such as a test's, are not among them), sorted.
const std::vector<std::string>& gameScenes();

}  // namespace tracery
