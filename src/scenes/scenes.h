#pragma once
// The game's scenes and packaged templates, registered by name.

namespace tracery {

// Registers the scenes ("MainMenu", "LevelSelect", "GameScene", "Settings", "Editor") and the
// packaged templates ("AudioManager"), and every game class (idempotent).
void registerScenes();

}  // namespace tracery
