#pragma once
// One page object of the level-select screen: an ordered set of level buttons filled for a
// given page.

#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "progress/level_select_button.h"

namespace tracery {

class Stage final : public platform::ComponentOf<Stage> {
 public:
  static constexpr std::string_view typeName = "Stage";
  static void describe(platform::TypeBuilder<Stage>& t);

  // Shows page `stageNumber` on every button, in array order.
  void setStageNumber(int stageNumber);
  // The page last filled in, and whether any was (for the page indicator).
  int shownPage() const { return filledPage; }
  bool hasPage() const { return filled; }

  std::vector<platform::Ref<LevelSelectButton>> arrButtons;  // scene

 private:
  int filledPage = 0;
  bool filled = false;
};

}  // namespace tracery
