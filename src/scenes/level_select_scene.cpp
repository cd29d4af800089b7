/*
 * Builds the level-select screen around one LevelSelectMenuButtons controller. Two page objects,
 * each a Stage with its grid of tiles, lie side by side under a scaled parent and are linked to
 * both the controller and the page indicator. Presses on the bar and arrow buttons go to the
 * controller by operation name, swipes reach it through PageSwipe, and a tile handles its own
 * press. The controller, the stages and the arrows have to exist before the parts that link to
 * them.
 */
#include <string>

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "progress/level_select_button.h"
#include "progress/level_select_menu_buttons.h"
#include "progress/page_indicator.h"
#include "progress/page_swipe.h"
#include "progress/stage.h"
#include "progress/wiggle.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using platform::World;

namespace {

// One level tile: a button firing its own ClickButton, the number, the lock and the tick.
LevelSelectButton& buildLevelButton(World& world, GameObject& page, int number, Vec3 at) {
  // The string has a name of its own because look is given its c_str() pointer; the characters
  // have to stay alive until addButton has used them.
  const std::string digits = std::to_string(number);
  const ui::ButtonLook look{at,
                            theme::kTileSize,
                            theme::kShapeTile,
                            theme::kTileColor,
                            digits.c_str(),
                            LevelSelectButton::kOpenFontSize,
                            theme::kOrderUi,
                            theme::kOrderUiText};
  // No handler is passed yet: the target is the LevelSelectButton on this same tile, which can
  // only be added once the tile exists. The bindButton call at the end completes the button.
  GameObject& tile = ui::addButton(world, ("Level" + digits).c_str(), &page, look);
  auto& button = tile.addComponent<LevelSelectButton>();
  // Both page objects number their tiles from 1, so this is the place on the page and does not
  // tell the two pages apart.
  button.buttonStartNumber = number;
  // The lookup relies on addButton naming its text child "label"; a different name there would
  // leave nothing to move or link here.
  GameObject* label = tile.findChild("label");
  label->transform().setLocalPosition(theme::kTileLabelOffset);
  ui::link(button.label, ui::textOf(*label));

  GameObject& lock = ui::addSpriteObject(world, "imgLock", &tile, theme::kLockOffset, theme::kShapeLock,
                                         theme::kLockSize, theme::kLockColor, theme::kOrderUiMark);
  lock.addComponent<Wiggle>();
  // The lock, the tick, the star and the best time all start inactive, so a freshly built tile
  // shows just its number. The links still reach the inactive objects, which lets
  // LevelSelectButton switch them on.
  lock.setActive(false);
  ui::link(button.imgLock, lock);
  // A press that travels is a swipe over the pages, not a tap on this tile.
  tile.getComponent<platform::Button>()->maxTravel = PageSwipe::kTapTravel;

  GameObject& tick = ui::addSpriteObject(world, "imgV", &tile, theme::kTickOffset, theme::kShapeTick, theme::kTickSize,
                                         theme::kTickColor, theme::kOrderUiMark);
  tick.setActive(false);
  ui::link(button.imgV, tick);

  GameObject& star = ui::addSpriteObject(world, "imgStar", &tile, theme::kStarOffset, theme::kShapeStar,
                                         theme::kStarSize, theme::kStarColor, theme::kOrderUiMark);
  star.setActive(false);
  ui::link(button.imgStar, star);

  GameObject& best = ui::addTextObject(world, "bestTime", &tile, theme::kBestTimeOffset, "", theme::kBestTimeFontSize,
                                       theme::kMutedTextColor, platform::TextAlign::Center, theme::kOrderUiMark);
  best.setActive(false);
  ui::link(button.bestLabel, ui::textOf(best));

  ui::bindButton(tile, button, "ClickButton");
  return button;
}

// A page object at local x `x` (page units) holding the 20 tiles, row by row from the top
// left. Inside it everything is in world units again.
Stage& buildPage(World& world, GameObject& pages, const char* name, float x) {
  GameObject& page = ui::addObject(world, name, &pages, {x, 0, 0});
  const float unscale = 1.0f / theme::kPageUnit;
  // This cancels the scale of the parent "pages", since kPageUnit times its inverse is 1. It
  // affects what lies inside the page, not the page's own x, which stays in the parent's units.
  page.transform().setLocalScale({unscale, unscale, 1});
  Stage& stage = page.addComponent<Stage>();
  for (int row = 0; row < theme::kPageRows; ++row) {
    for (int column = 0; column < theme::kPageColumns; ++column) {
      // Subtracting half of the last index centres the grid on the page. With 4 columns the x
      // factors would be -1.5, -0.5, 0.5 and 1.5 pitches. The row is subtracted the other way
      // round because y grows upwards: with 5 rows, row 0 gets +2 pitches and row 4 gets -2.
      const Vec3 at{(column - (theme::kPageColumns - 1) / 2.0f) * theme::kTilePitch,
                    ((theme::kPageRows - 1) / 2.0f - row) * theme::kTilePitch, 0};
      // Numbers run along a row before going down. With 4 columns, row 2 and column 1 give 2 * 4 +
      // 1 + 1 = 10.
      const int number = row * theme::kPageColumns + column + 1;
      // Tiles are appended in number order, so number n stands at index n - 1 of arrButtons.
      stage.arrButtons.emplace_back(buildLevelButton(world, page, number, at));
    }
  }
  return stage;
}

}  // namespace

void buildLevelSelectScene(World& world) {
  addSceneCamera(world);

  GameObject& controllerObject = ui::addObject(world, "LevelSelectMenuButtons");
  // The controller comes first because the buttons below are given its address as the target of
  // their presses.
  LevelSelectMenuButtons& controller = controllerObject.addComponent<LevelSelectMenuButtons>();

  ui::textOf(ui::addTextObject(world, "title", nullptr, {0, theme::kTopBarY, theme::kUiDepth}, "Levels",
                               theme::kHeadingFontSize, theme::kTitleColor, platform::TextAlign::Center,
                               theme::kOrderUiText))
      .bold = true;
  auto barButton = [](float x, float y, const char* shape, const char* text) {
    return ui::ButtonLook{{x, y, theme::kUiDepth}, theme::kBarButtonSize, shape, theme::kButtonColor, text,
                          theme::kSmallButtonFontSize, theme::kOrderUi, theme::kOrderUiText};
  };
  ui::addPlainButton(world, "Back", theme::kBarLeftX, theme::kTopBarY, theme::kBarButtonSize,
                     theme::kSmallButtonFontSize, &controller, "BackToMenuButton");
  ui::addPlainButton(world, "Settings", theme::kBarRightX, theme::kTopBarY, theme::kBarButtonSize,
                     theme::kSmallButtonFontSize, &controller, "settingsButtonClick");

  // The two page objects stand side by side under "pages", whose units make the 350 that
  // separates them one frame width: stage1 in view, stage2 just beyond the right edge.
  GameObject& pages = ui::addObject(world, "pages", nullptr, theme::kPagesPosition);
  pages.transform().setLocalScale({theme::kPageUnit, theme::kPageUnit, 1});
  Stage& stage1 = buildPage(world, pages, "stage1", 0.0f);
  Stage& stage2 = buildPage(world, pages, "stage2", LevelSelectMenuButtons::kPageOffset);
  ui::link(controller.stage1, stage1);
  ui::link(controller.stage2, stage2);

  GameObject& left =
      ui::addButton(world, "Left", nullptr, barButton(-theme::kArrowsX, theme::kArrowsY, theme::kShapeArrowLeft, ""),
                    &controller, "LeftButtonClick");
  GameObject& right =
      ui::addButton(world, "Right", nullptr, barButton(theme::kArrowsX, theme::kArrowsY, theme::kShapeArrowRight, ""),
                    &controller, "RightButtonClick");

  // A swipe over the pages turns them as the arrows do.
  GameObject& swipe = ui::addObject(world, "pageSwipe", nullptr, theme::kPagesPosition);
  // The swipe area is an object of its own at the pages' position, outside "pages", so that its
  // size is not multiplied by the scale set there.
  PageSwipe& pageSwipe = swipe.addComponent<PageSwipe>();
  ui::link(pageSwipe.controller, controller);
  pageSwipe.areaSize = theme::kSwipeAreaSize;

  // Six dots between the arrows, page 0 on the left.
  GameObject& dots = ui::addObject(world, "pageIndicator", nullptr, {0, theme::kArrowsY, theme::kUiDepth});
  PageIndicator& indicator = dots.addComponent<PageIndicator>();
  // The indicator watches the same two stages that the controller holds, so both work from one set
  // of pages.
  ui::link(indicator.stage1, stage1);
  ui::link(indicator.stage2, stage2);
  indicator.litColor = theme::kDotLitColor;
  indicator.dimColor = theme::kDotDimColor;
  // The arrows' sprites are linked as well as the dots, together with a normal and a dim colour,
  // so the indicator can tint an arrow without going through its button.
  ui::link(indicator.leftArrow, *left.getComponent<platform::SpriteRenderer>());
  ui::link(indicator.rightArrow, *right.getComponent<platform::SpriteRenderer>());
  indicator.arrowColor = theme::kButtonColor;
  indicator.arrowDimColor = theme::kButtonDimColor;
  constexpr int kPages = 6;
  for (int i = 0; i < kPages; ++i) {
    // With six dots the middle lies between the third and the fourth: dot 0 stands at -2.5 steps,
    // dot 5 at +2.5.
    GameObject& dot = ui::addObject(world, ("dot" + std::to_string(i)).c_str(), &dots,
                                    {(i - (kPages - 1) / 2.0f) * theme::kDotStep, 0, 0});
    // Each dot starts dim, and its index in the list is its page number counted from the left.
    indicator.dots.emplace_back(ui::addSprite(dot, theme::kShapeDot, theme::kDotSize, theme::kDotDimColor,
                                              theme::kOrderUiMark));
  }
}

}  // namespace tracery
