#pragma once
// Makes its object modal: while the object is active and not scaled to nothing (a panel that
// has begun to zoom in), presses reach only the colliders and buttons in its hierarchy, and a
// press anywhere else is taken by nobody.

#include <string_view>

#include "platform/component.h"

namespace tracery::platform {

class Modal final : public ComponentOf<Modal> {
 public:
  static constexpr std::string_view typeName = "Modal";

  // Whether it holds the presses now: its object is active and drawn at some size.
  bool showing() const;
};

}  // namespace tracery::platform
