#pragma once
// A UI button: a rectangle in world units that fires its handler when the pointer is
// pressed and released over it.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

class Button final : public ComponentOf<Button> {
 public:
  static constexpr std::string_view typeName = "Button";
  static void describe(TypeBuilder<Button>& t) {
    t.field("size", &Button::size)
        .field("interactable", &Button::interactable)
        .field("maxTravel", &Button::maxTravel)
        .field("handler", &Button::handlerName)
        .field("target", &Button::target);
  }
  // Whether world point `p` lies inside the button's rectangle (centred on the object).
  bool contains(Vec2 p) const;

  // A release over the button clicks it, unless the press wandered beyond maxTravel.
  void onPointerUp() override;
  // Fires the handler as a click does (when interactable): what a key standing for the
  // button does.
  void click();

  // Binds the handler: operation `operation` of `target` (a public operation without
  // arguments, looked up by name on its class).
  void bind(Component& target, const std::string& operation);

  Vec3 size{1, 0.5f, 0};  // width and height in world units
  bool interactable = true;
  // How far (world units) a press may move and still click; 0 for any distance. A press
  // that goes further is a swipe, not a click.
  float maxTravel = 0;
  std::string handlerName;
  Ref<Component> target;
};

}  // namespace tracery::platform
