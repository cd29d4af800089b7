#pragma once
// Builders of the scenes and the packaged templates, one file each.

namespace tracery::platform {
class World;
class GameObject;
}  // namespace tracery::platform

namespace tracery {

// The main menu: title, Play, Levels, Settings, the link buttons.
void buildMainMenuScene(platform::World& world);
// The level-select screen: two pages of 20 level buttons, arrows, back, settings.
void buildLevelSelectScene(platform::World& world);
// The level scene: camera, board controller, templates, tracer, clock, buttons.
void buildGameScene(platform::World& world);
// The settings screen: the two switches and back.
void buildSettingsScene(platform::World& world);
// The figure editor: tools, the board on its grid, the verdict, Play and Share, the designs.
void buildEditorScene(platform::World& world);
// The play bar's buttons the stroke help answers to.
struct PlayBar {
  platform::GameObject& hint;
  platform::GameObject& replay;
};
// The level scene's buttons: GameMenuButtons, Back / Replay / Hint / Skip in play (no Skip for a
// figure of the play session), and Next / Retry (and Share for a daily or shared figure) on the
// finish panel `finishBg`.
PlayBar addGameSceneButtons(platform::World& world, platform::GameObject& finishBg);
// The level scene's stroke help: "StrokeHelp", its pulses, hint marks and dead-end message,
// bound to the bar's Hint button and with a halo on its Replay.
void addStrokeHelp(platform::World& world, const PlayBar& bar);
// The level scene's lessons on "Lessons": level 1's "demoHand" and the "introCard" of the
// levels that bring in a new kind of line (call last: the card lies over everything).
void addLessons(platform::World& world);
// The packaged template "AudioManager": a SoundManager with its five sources set.
platform::GameObject& buildAudioManagerTemplate(platform::World& world);

// Adds the scene camera (orthographic, the design frame, with CameraAspect where present).
platform::GameObject& addSceneCamera(platform::World& world);

}  // namespace tracery
