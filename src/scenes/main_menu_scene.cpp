/*
 * Builds the main menu: title and emblem, a row of record labels, the play buttons and two link
 * buttons. A single MainMenuButtons component receives the presses of the play, daily, create,
 * level and settings buttons, and holds links to the labels whose text can change. The two link
 * buttons bypass it, each firing a component on its own object with addresses taken from the links
 * constants.
 */
#include "links/open_url_on_click.h"
#include "links/open_url_on_click_multiplatform.h"
#include "platform/game_object.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "progress/main_menu_buttons.h"
#include "scenes/links.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::World;

void buildMainMenuScene(World& world) {
  addSceneCamera(world);

  GameObject& title = ui::addTextObject(world, "title", nullptr, theme::kTitlePosition, "Tracery",
                                        theme::kTitleFontSize, theme::kTitleColor, platform::TextAlign::Center,
                                        theme::kOrderUiText);
  ui::textOf(title).bold = true;
  ui::addSpriteObject(world, "emblem", nullptr, theme::kEmblemPosition, theme::kShapeEmblem,
                      {theme::kEmblemSize, theme::kEmblemSize, 0}, {1, 1, 1, 1}, theme::kOrderUi);

  // Created ahead of the labels and buttons, because the labels are stored in its fields and the
  // buttons take its address as their target.
  MainMenuButtons& buttons = ui::addObject(world, "MainMenuButtons").addComponent<MainMenuButtons>();
  // Creates one label of the records row and returns a Ref to it for the controller to keep. The
  // row shares a height and a style, so just the name, the x position and the starting text
  // differ.
  auto records = [&](const char* name, float x, const char* text) {
    GameObject& o = ui::addTextObject(world, name, nullptr, {x, theme::kRecordsY, theme::kUiDepth}, text,
                                      theme::kRecordsFontSize, theme::kMutedTextColor, platform::TextAlign::Center,
                                      theme::kOrderUiText);
    return Ref<platform::TextLabel>(ui::textOf(o));
  };
  buttons.starsLabel = records("stars", -theme::kRecordsX, "Stars : 0 / 120");
  buttons.streakLabel = records("streak", theme::kRecordsX, "Streak : 0");
  // The notice is placed at the middle of the same row, between the stars on the left and the
  // streak on the right.
  buttons.noticeLabel = records("notice", 0, "That link's figure cannot be played");

  // Operations are named by strings, which the compiler does not check: renaming one in
  // MainMenuButtons means changing it here too.
  ui::addPlainButton(world, "Play", 0, theme::kPlayY, theme::kMenuButtonSize, theme::kButtonFontSize, &buttons,
                     "PlayButtonClick");
  GameObject& daily = ui::addPlainButton(world, "Daily", 0, theme::kDailyY, theme::kMenuButtonSize,
                                         theme::kButtonFontSize, &buttons, "DailyButtonClick");
  // Daily is the one button here whose caption is linked to the controller, which can then rewrite
  // it.
  ui::link(buttons.dailyLabel, ui::labelOf(daily));
  ui::addPlainButton(world, "Create", 0, theme::kCreateY, theme::kMenuButtonSize, theme::kButtonFontSize, &buttons,
                     "CreateButtonClick");
  ui::addPlainButton(world, "Levels", -theme::kPairX, theme::kLevelsY, theme::kPairButtonSize,
                     theme::kPairButtonFontSize, &buttons, "LevelSelectButtonClick");
  ui::addPlainButton(world, "Settings", theme::kPairX, theme::kSettingsY, theme::kPairButtonSize,
                     theme::kPairButtonFontSize, &buttons, "SettingsButtonClick");

  // The two link buttons: each carries its link component and fires its OpenUrl.
  auto linkButton = [&](float x, const char* text) {
    return ui::ButtonLook{{x, theme::kLinksY, theme::kUiDepth}, theme::kLinkButtonSize, theme::kShapeButton,
                          theme::kLinkButtonColor, text, theme::kSmallButtonFontSize, theme::kOrderUi,
                          theme::kOrderUiText};
  };
  // The link buttons are created without a target, since the component that is to receive the
  // press is added to the button afterwards and bound last.
  GameObject& privacy = ui::addButton(world, "Privacy", nullptr, linkButton(-theme::kLinksX, "Privacy"));
  auto& privacyLink = privacy.addComponent<OpenUrlOnClick>();
  privacyLink.url = links::kPrivacyNotice;
  ui::bindButton(privacy, privacyLink, "OpenUrl");

  GameObject& rate = ui::addButton(world, "Rate", nullptr, linkButton(theme::kLinksX, "Rate"));
  auto& rateLink = rate.addComponent<OpenUrlOnClickMultiplatform>();
  // Both store addresses are set on each platform; the choice between them is left to the
  // component when the button is pressed.
  rateLink.urlAndroid = links::kStorePageAndroid;
  rateLink.urlIOS = links::kStorePageIOS;
  ui::bindButton(rate, rateLink, "OpenUrl");
}

}  // namespace tracery
