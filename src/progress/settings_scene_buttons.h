#pragma once
// The settings screen's back button (the two switches are Checkbox components).

#include <string_view>

#include "platform/component.h"

namespace tracery {

class SettingsSceneButtons final : public platform::ComponentOf<SettingsSceneButtons> {
 public:
  static constexpr std::string_view typeName = "SettingsSceneButtons";
  static void describe(platform::TypeBuilder<SettingsSceneButtons>& t);

  // "Back": the main menu, silently.
  void backButtonClick();
};

}  // namespace tracery
