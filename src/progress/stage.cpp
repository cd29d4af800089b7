/*
 * Hands a page number to the buttons and remembers it. The separate filled flag is needed because
 * filledPage starts at 0, which is also a page.
 */
#include "progress/stage.h"

namespace tracery {

void Stage::describe(platform::TypeBuilder<Stage>& t) {
  t.field("arrButtons", &Stage::arrButtons)
      .field("filledPage", &Stage::filledPage, platform::Access::Private)
      .field("filled", &Stage::filled, platform::Access::Private)
      .op("setStageNumber", &Stage::setStageNumber).op("shownPage", &Stage::shownPage).op("hasPage", &Stage::hasPage);
}

void Stage::setStageNumber(int stageNumber) {
  filledPage = stageNumber;
  filled = true;
  for (const auto& button : arrButtons) {
    // A reference that yields no button is skipped.
    if (LevelSelectButton* b = button.get()) b->resetButtonNameState(stageNumber);
  }
}

}  // namespace tracery
