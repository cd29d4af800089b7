#pragma once
// One level button of the level-select screen: shows a level's number and whether it is
// locked, open or passed (a passed level with its best time, small, and its star when it has
// one), and starts it when it is not locked.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

class LevelSelectButton final : public platform::ComponentOf<LevelSelectButton> {
 public:
  static constexpr std::string_view typeName = "LevelSelectButton";
  static void describe(platform::TypeBuilder<LevelSelectButton>& t);

  // Font sizes of the number: small beside the lock, large otherwise.
  static constexpr int kLockedFontSize = 16;
  static constexpr int kOpenFontSize = 25;

  // Shows level number buttonStartNumber + 20 * stage with its stored state's look.
  void resetButtonNameState(int stage);
  // The button's press: click; starts the level the label names unless it is locked (then
  // its padlock shakes).
  void ClickButton();

  platform::Ref<platform::TextLabel> label;  // the level number; its text is the level started
  platform::Ref<platform::GameObject> imgLock;
  platform::Ref<platform::GameObject> imgV;
  int buttonStartNumber = 1;  // the level number shown on page 0
  platform::Ref<platform::GameObject> imgStar;      // beside the tick: finished with no hint, no wrong move
  platform::Ref<platform::TextLabel> bestLabel;     // a passed level's best time, under the number
};

}  // namespace tracery
