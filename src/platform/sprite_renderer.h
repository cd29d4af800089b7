#pragma once
// Draws a named vector shape (registered by the scenes) at the object's placement, tinted.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
 public:
  static constexpr std::string_view typeName = "SpriteRenderer";
  static void describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("shape", &SpriteRenderer::shape)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("enabled", &SpriteRenderer::enabled)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
  }

  std::string shape;       // name of the vector shape
  Color color{1, 1, 1, 1};  // tint
  Vec3 size{1, 1, 0};       // the shape's box in world units, before the object's scale
  int sortingOrder = 0;
};

}  // namespace tracery::platform
