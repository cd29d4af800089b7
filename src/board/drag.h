#pragma once
// Makes its object follow a drag that begins on it, keeping the offset of the press.

#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace tracery {

class Drag final : public platform::ComponentOf<Drag> {
 public:
  static constexpr std::string_view typeName = "Drag";
  static void describe(platform::TypeBuilder<Drag>& t);

  // Notes the object's offset from the pointer.
  void onPointerDown() override;
  // Puts the object at the pointer plus that offset.
  void onPointerDrag() override;

 private:
  platform::Vec3 screenPoint{};
  platform::Vec3 offset{};
};

}  // namespace tracery
