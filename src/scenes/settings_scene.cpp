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
  ui::addTextObject(world, std::string(key) + "Caption", nullptr, {theme::kSwitchLabelX, y, theme::kUiDepth}, caption,
                    theme::kButtonFontSize, theme::kButtonTextColor, platform::TextAlign::Left, theme::kOrderUiText);
  GameObject& toggle = world.createObject(key);
  toggle.transform().setLocalPosition({theme::kSwitchX, y, theme::kUiDepth});
  ui::addSprite(toggle, theme::kShapeSwitchOn, theme::kSwitchSize, theme::kSwitchOnColor, theme::kOrderUi);
  toggle.addComponent<platform::CircleCollider2D>().radius = theme::kSwitchRadius;
  GameObject& off = world.createObject("off", &toggle);
  ui::addSprite(off, theme::kShapeSwitchOff, theme::kSwitchSize, theme::kSwitchOffColor, theme::kOrderUi);
  off.setActive(false);
  toggle.addComponent<Checkbox>().offCheckBoxState = Ref<GameObject>(off);
}

}  // namespace

void buildSettingsScene(World& world) {
  addSceneCamera(world);

  SettingsSceneButtons& buttons = world.createObject("SettingsSceneButtons").addComponent<SettingsSceneButtons>();
  ui::addButton(world, "Back", nullptr,
                {{theme::kBarLeftX, theme::kTopBarY, theme::kUiDepth}, theme::kBarButtonSize, theme::kShapeButton,
                 theme::kButtonColor, "Back", theme::kSmallButtonFontSize, theme::kOrderUi, theme::kOrderUiText},
                buttons, "backButtonClick");
  ui::addTextObject(world, "title", nullptr, theme::kHeadingPosition, "Settings", theme::kHeadingFontSize,
                    theme::kTitleColor, platform::TextAlign::Center, theme::kOrderUiText)
      .getComponent<platform::TextLabel>()
      ->bold = true;

  buildSwitch(world, "Sound", "Sound effects", theme::kSoundRowY);
  buildSwitch(world, "BgMusic", "Music", theme::kMusicRowY);

  ui::addTextObject(world, "buildLabel", nullptr, theme::kBuildLabelPosition, platform::BuildInfo::label(),
                    theme::kBuildLabelFontSize, theme::kMutedTextColor, platform::TextAlign::Center,
                    theme::kOrderUiText);
}

}  // namespace tracery
