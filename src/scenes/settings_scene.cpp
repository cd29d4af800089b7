/*
 * Fills a world with the settings screen: a camera, a Back button, a bold heading, two labelled
 * switches and a line of build text. Each switch is a sprite that shows the on look, with a child
 * over it for the off look; its Checkbox holds a link to that child. The button handler has to
 * exist before the Back button, which takes its address.
 */
#include "audio/checkbox.h"
#include "platform/build_info.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "progress/settings_scene_buttons.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::World;

namespace {

// A switch named `key` (the preference it stores, which the sound manager reads), its row's
// caption, its own sprite as the on look, the child "off" as the off look, and a collider
// that takes the press.
void buildSwitch(World& world, const char* key, const char* caption, float y) {
  // The caption is a separate object named after the key, so "Sound" gives "SoundCaption".
  ui::addTextObject(world, (std::string(key) + "Caption").c_str(), nullptr, {theme::kSwitchLabelX, y, theme::kUiDepth},
                    caption, theme::kButtonFontSize, theme::kButtonTextColor, platform::TextAlign::Left,
                    theme::kOrderUiText);
  GameObject& toggle =
      ui::addSpriteObject(world, key, nullptr, {theme::kSwitchX, y, theme::kUiDepth}, theme::kShapeSwitchOn,
                          theme::kSwitchSize, theme::kSwitchOnColor, theme::kOrderUi);
  toggle.addComponent<platform::CircleCollider2D>().radius = theme::kSwitchRadius;
  // The off shape first clears an area slightly larger than the track, so it covers the on look
  // beneath and the parent's sprite can stay visible.
  GameObject& off = ui::addSpriteObject(world, "off", &toggle, {}, theme::kShapeSwitchOff, theme::kSwitchSize,
                                        theme::kSwitchOffColor, theme::kOrderUi);
  // Hidden at first, so a newly built switch shows the on look.
  off.setActive(false);
  ui::link(toggle.addComponent<Checkbox>().offCheckBoxState, off);
}

}  // namespace

void buildSettingsScene(World& world) {
  addSceneCamera(world);

  SettingsSceneButtons& buttons = ui::addObject(world, "SettingsSceneButtons").addComponent<SettingsSceneButtons>();
  // The handler is named by a string, which the compiler can't check against SettingsSceneButtons.
  ui::addPlainButton(world, "Back", theme::kBarLeftX, theme::kTopBarY, theme::kBarButtonSize,
                     theme::kSmallButtonFontSize, &buttons, "backButtonClick");
  ui::textOf(ui::addTextObject(world, "title", nullptr, theme::kHeadingPosition, "Settings", theme::kHeadingFontSize,
                               theme::kTitleColor, platform::TextAlign::Center, theme::kOrderUiText))
      .bold = true;

  buildSwitch(world, "Sound", "Sound effects", theme::kSoundRowY);
  buildSwitch(world, "BgMusic", "Music", theme::kMusicRowY);

  ui::addTextObject(world, "buildLabel", nullptr, theme::kBuildLabelPosition, platform::BuildInfo::label().c_str(),
                    theme::kBuildLabelFontSize, theme::kMutedTextColor, platform::TextAlign::Center,
                    theme::kOrderUiText);
}

}  // namespace tracery
