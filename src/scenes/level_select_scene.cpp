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
  const ui::ButtonLook look{at, theme::kTileSize, theme::kShapeTile, theme::kTileColor, std::to_string(number),
                            LevelSelectButton::kOpenFontSize, theme::kOrderUi, theme::kOrderUiText};
  GameObject& tile = ui::addButton(world, "Level" + std::to_string(number), &page, look);
  auto& button = tile.addComponent<LevelSelectButton>();
  button.buttonStartNumber = number;
  GameObject* label = tile.findChild("label");
  label->transform().setLocalPosition(theme::kTileLabelOffset);
  button.label = Ref<platform::TextLabel>(label->getComponent<platform::TextLabel>());

  GameObject& lock = world.createObject("imgLock", &tile);
  lock.transform().setLocalPosition(theme::kLockOffset);
  ui::addSprite(lock, theme::kShapeLock, theme::kLockSize, theme::kLockColor, theme::kOrderUiMark);
  lock.addComponent<Wiggle>();
  lock.setActive(false);
  button.imgLock = Ref<GameObject>(lock);
  // A press that travels is a swipe over the pages, not a tap on this tile.
  tile.getComponent<platform::Button>()->maxTravel = PageSwipe::kTapTravel;

  GameObject& tick = world.createObject("imgV", &tile);
  tick.transform().setLocalPosition(theme::kTickOffset);
  ui::addSprite(tick, theme::kShapeTick, theme::kTickSize, theme::kTickColor, theme::kOrderUiMark);
  tick.setActive(false);
  button.imgV = Ref<GameObject>(tick);

  GameObject& star = world.createObject("imgStar", &tile);
  star.transform().setLocalPosition(theme::kStarOffset);
  ui::addSprite(star, theme::kShapeStar, theme::kStarSize, theme::kStarColor, theme::kOrderUiMark);
  star.setActive(false);
  button.imgStar = Ref<GameObject>(star);

  GameObject& best = ui::addTextObject(world, "bestTime", &tile, theme::kBestTimeOffset, "", theme::kBestTimeFontSize,
                                       theme::kMutedTextColor, platform::TextAlign::Center, theme::kOrderUiMark);
  best.setActive(false);
  button.bestLabel = Ref<platform::TextLabel>(*best.getComponent<platform::TextLabel>());

  ui::bindButton(tile, button, "ClickButton");
  return button;
}

// A page object at local x `x` (page units) holding the 20 tiles, row by row from the top
// left. Inside it everything is in world units again.
Stage& buildPage(World& world, GameObject& pages, const char* name, float x) {
  GameObject& page = world.createObject(name, &pages);
  page.transform().setLocalPosition({x, 0, 0});
  const float unscale = 1.0f / theme::kPageUnit;
  page.transform().setLocalScale({unscale, unscale, 1});
  Stage& stage = page.addComponent<Stage>();
  for (int row = 0; row < theme::kPageRows; ++row) {
    for (int column = 0; column < theme::kPageColumns; ++column) {
      const Vec3 at{(column - (theme::kPageColumns - 1) / 2.0f) * theme::kTilePitch,
                    ((theme::kPageRows - 1) / 2.0f - row) * theme::kTilePitch, 0};
      const int number = row * theme::kPageColumns + column + 1;
      stage.arrButtons.emplace_back(buildLevelButton(world, page, number, at));
    }
  }
  return stage;
}

}  // namespace

void buildLevelSelectScene(World& world) {
  addSceneCamera(world);

  GameObject& controllerObject = world.createObject("LevelSelectMenuButtons");
  LevelSelectMenuButtons& controller = controllerObject.addComponent<LevelSelectMenuButtons>();

  ui::addTextObject(world, "title", nullptr, {0, theme::kTopBarY, theme::kUiDepth}, "Levels",
                    theme::kHeadingFontSize, theme::kTitleColor, platform::TextAlign::Center, theme::kOrderUiText)
      .getComponent<platform::TextLabel>()
      ->bold = true;
  auto barButton = [](float x, float y, const char* shape, const char* text) {
    return ui::ButtonLook{{x, y, theme::kUiDepth}, theme::kBarButtonSize, shape, theme::kButtonColor, text,
                          theme::kSmallButtonFontSize, theme::kOrderUi, theme::kOrderUiText};
  };
  ui::addButton(world, "Back", nullptr, barButton(theme::kBarLeftX, theme::kTopBarY, theme::kShapeButton, "Back"),
                controller, "BackToMenuButton");
  ui::addButton(world, "Settings", nullptr,
                barButton(theme::kBarRightX, theme::kTopBarY, theme::kShapeButton, "Settings"), controller,
                "settingsButtonClick");

  // The two page objects stand side by side under "pages", whose units make the 350 that
  // separates them one frame width: stage1 in view, stage2 just beyond the right edge.
  GameObject& pages = world.createObject("pages");
  pages.transform().setLocalPosition(theme::kPagesPosition);
  pages.transform().setLocalScale({theme::kPageUnit, theme::kPageUnit, 1});
  Stage& stage1 = buildPage(world, pages, "stage1", 0.0f);
  Stage& stage2 = buildPage(world, pages, "stage2", LevelSelectMenuButtons::kPageOffset);
  controller.stage1 = Ref<Stage>(stage1);
  controller.stage2 = Ref<Stage>(stage2);

  GameObject& left = ui::addButton(world, "Left", nullptr,
                                   barButton(-theme::kArrowsX, theme::kArrowsY, theme::kShapeArrowLeft, ""), controller,
                                   "LeftButtonClick");
  GameObject& right = ui::addButton(world, "Right", nullptr,
                                    barButton(theme::kArrowsX, theme::kArrowsY, theme::kShapeArrowRight, ""), controller,
                                    "RightButtonClick");

  // A swipe over the pages turns them as the arrows do.
  GameObject& swipe = world.createObject("pageSwipe");
  swipe.transform().setLocalPosition(theme::kPagesPosition);
  PageSwipe& pageSwipe = swipe.addComponent<PageSwipe>();
  pageSwipe.controller = Ref<LevelSelectMenuButtons>(controller);
  pageSwipe.areaSize = theme::kSwipeAreaSize;

  // Six dots between the arrows, page 0 on the left.
  GameObject& dots = world.createObject("pageIndicator");
  dots.transform().setLocalPosition({0, theme::kArrowsY, theme::kUiDepth});
  PageIndicator& indicator = dots.addComponent<PageIndicator>();
  indicator.stage1 = Ref<Stage>(stage1);
  indicator.stage2 = Ref<Stage>(stage2);
  indicator.litColor = theme::kDotLitColor;
  indicator.dimColor = theme::kDotDimColor;
  indicator.leftArrow = Ref<platform::SpriteRenderer>(left.getComponent<platform::SpriteRenderer>());
  indicator.rightArrow = Ref<platform::SpriteRenderer>(right.getComponent<platform::SpriteRenderer>());
  indicator.arrowColor = theme::kButtonColor;
  indicator.arrowDimColor = theme::kButtonDimColor;
  constexpr int kPages = 6;
  for (int i = 0; i < kPages; ++i) {
    GameObject& dot = world.createObject("dot" + std::to_string(i), &dots);
    dot.transform().setLocalPosition({(i - (kPages - 1) / 2.0f) * theme::kDotStep, 0, 0});
    indicator.dots.emplace_back(ui::addSprite(dot, theme::kShapeDot, theme::kDotSize, theme::kDotDimColor,
                                              theme::kOrderUiMark));
  }
}

}  // namespace tracery
