#pragma once
// The records of a finish, stored and shown on the finish panel: a catalogue level's best
// time ("New best!" when this finish set it, otherwise "Best 00 : 42") and its star (no hint,
// no wrong move, as the level's StrokeHelp counted them); a daily figure's streak.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

class FinishRecords final : public platform::ComponentOf<FinishRecords> {
 public:
  static constexpr std::string_view typeName = "FinishRecords";
  static void describe(platform::TypeBuilder<FinishRecords>& t);

  // The level was just completed (its clock stopped): stores its records and shows them.
  void levelFinished();

  platform::Ref<platform::TextLabel> recordLabel;  // on the finish panel
};

}  // namespace tracery
