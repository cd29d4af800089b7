#pragma once
// One place in the editor's list of kept designs: a press opens the design kept there.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace tracery {

class FigureEditor;

class DesignEntry final : public platform::ComponentOf<DesignEntry> {
 public:
  static constexpr std::string_view typeName = "DesignEntry";
  static void describe(platform::TypeBuilder<DesignEntry>& t);

  // The entry's press: the editor opens design `index`.
  void ClickButton();

  int index = 0;  // 0 the newest
  platform::Ref<FigureEditor> editor;
};

}  // namespace tracery
