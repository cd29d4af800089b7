/*
 * Turns the pages of the level-select screen with two page objects that take turns in view. An
 * arrow press locks the arrows, moves the stored page, then lets slideFrom fill the hidden object
 * and slide both. That order matters: slideFrom reads the page back from GameManager, so stageNext
 * or stagePrevious must come first.
 */
#include "progress/level_select_menu_buttons.h"

#include "audio/sound_manager.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

void LevelSelectMenuButtons::describe(platform::TypeBuilder<LevelSelectMenuButtons>& t) {
  using platform::Access;
  t.field("stage1", &LevelSelectMenuButtons::stage1)
      .field("stage2", &LevelSelectMenuButtons::stage2)
      .field("activeStage", &LevelSelectMenuButtons::activeStage, Access::Private)
      .field("buttonsActive", &LevelSelectMenuButtons::buttonsActive, Access::Private)
      .field("deltaTime", &LevelSelectMenuButtons::deltaTime, Access::Private)
      .op("LeftButtonClick", &LevelSelectMenuButtons::LeftButtonClick)
      .op("RightButtonClick", &LevelSelectMenuButtons::RightButtonClick)
      .op("BackToMenuButton", &LevelSelectMenuButtons::BackToMenuButton)
      .op("settingsButtonClick", &LevelSelectMenuButtons::settingsButtonClick)
      .op("activateButtons", &LevelSelectMenuButtons::activateButtons);
}

void LevelSelectMenuButtons::start() {
  activeStage = stage1;
  buttonsActive = true;
  if (Stage* s = stage1.get()) s->setStageNumber(GameManager::Instance().getCurrentStage());
}

void LevelSelectMenuButtons::RightButtonClick() {
  SoundManager::Instance().audioClickPlay();
  if (!buttonsActive) return;
  GameManager& gm = GameManager::Instance();
  // Stopping on page 5 keeps stageNext from wrapping to 0 here; the left arrow stops on 0 in the
  // same way.
  if (gm.getCurrentStage() == gm.getStageCount()) return;
  // The lock lasts as long as the tweens, because slide targets are worked out from current
  // positions and a press midway would leave the pages off their places.
  buttonsActive = false;
  world().invoke(*this, "activateButtons", deltaTime);
  gm.stageNext();
  slideFrom(+1.0f);
}

void LevelSelectMenuButtons::LeftButtonClick() {
  SoundManager::Instance().audioClickPlay();
  if (!buttonsActive) return;
  GameManager& gm = GameManager::Instance();
  if (gm.getCurrentStage() == 0) return;
  buttonsActive = false;
  world().invoke(*this, "activateButtons", deltaTime);
  gm.stagePrevious();
  slideFrom(-1.0f);
}

void LevelSelectMenuButtons::slideFrom(float side) {
  Stage* first = stage1.get();
  Stage* second = stage2.get();
  if (!first || !second) return;  // a scene without both page objects has nothing to slide
  Stage& incoming = activeStage == stage1 ? *second : *first;
  platform::Transform& placed = incoming.transform();
  platform::Vec3 at = placed.localPosition();
  // On a right press the incoming page is put at x = 350 and each target lies 350 further left: it
  // ends at 0, while the outgoing page goes from 0 to -350. This placing must come before the
  // loop, which reads each page's position.
  at.x = side * kPageOffset;
  placed.setLocalPosition(at);
  incoming.setStageNumber(GameManager::Instance().getCurrentStage());
  activeStage = platform::Ref<Stage>(incoming);
  // Both tweens start in this press and run together, stage1's first.
  for (Stage* page : {first, second}) {
    platform::Vec3 to = page->transform().localPosition();
    to.x -= side * kPageOffset;
    world().tweens().moveLocal(page->gameObject(), to, deltaTime);
  }
}

void LevelSelectMenuButtons::BackToMenuButton() {
  SoundManager::Instance().audioClickPlay();
  GameManager::Instance().GoTooMainMenuScene();
}

void LevelSelectMenuButtons::settingsButtonClick() { GameManager::Instance().GoTooSettingsScene(); }

void LevelSelectMenuButtons::activateButtons() { buttonsActive = true; }

}  // namespace tracery
