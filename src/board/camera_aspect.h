#pragma once
// Gives every camera the proportions of the 480 x 800 design frame when its scene starts.

#include <string_view>

#include "platform/component.h"

namespace tracery {

class CameraAspect final : public platform::ComponentOf<CameraAspect> {
 public:
  static constexpr std::string_view typeName = "CameraAspect";

  // The design frame's width / height.
  static constexpr float kAspect = 0.6f;

  // Sets aspect 0.6 on every active camera, by index.
  void start() override;
};

}  // namespace tracery
