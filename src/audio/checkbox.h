#pragma once
// An on/off switch of the settings screen. It stores its state under the name of the object
// that carries it (1 on, anything else off), shows its own sprite when on and the
// `offCheckBoxState` object when off, and refreshes the sound manager after every change.

#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace tracery {

class Checkbox final : public platform::ComponentOf<Checkbox> {
 public:
  static constexpr std::string_view typeName = "Checkbox";
  static void describe(platform::TypeBuilder<Checkbox>& t);

  // Opening step: draws the stored state (default on).
  void start() override;
  // A press on the switch's collider flips it.
  void onPointerDown() override;

  // Stores the negated value under the object's name, then redraws with it.
  void revertCheckBoxState();
  // Click (decided by the effects switch as it stood), the look for `state`, sound refresh.
  void updateCheckboxState(int state);

  platform::Ref<platform::GameObject> offCheckBoxState;  // scene: the off look
};

}  // namespace tracery
