#pragma once
// A two-position line drawn with round caps, shading from its start colour to its end colour.

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

class LineRenderer final : public ComponentOf<LineRenderer> {
 public:
  static constexpr std::string_view typeName = "LineRenderer";
  static void describe(TypeBuilder<LineRenderer>& t) {
    t.field("position0", [](const LineRenderer& l) { return l.positions[0]; })
        .field("position1", [](const LineRenderer& l) { return l.positions[1]; })
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("width", &LineRenderer::width)
        .field("sortingOrder", &LineRenderer::sortingOrder)
        .field("style", &LineRenderer::style);
  }

  // Sets position `index` (0 or 1), in world units.
  void setPosition(int index, Vec3 p) { positions[static_cast<std::size_t>(index & 1)] = p; }
  // Position `index` (0 or 1).
  Vec3 getPosition(int index) const { return positions[static_cast<std::size_t>(index & 1)]; }
  // The centre of the line's bounding box (the midpoint of its two positions).
  Vec3 boundsCenter() const {
    return {(positions[0].x + positions[1].x) / 2, (positions[0].y + positions[1].y) / 2,
            (positions[0].z + positions[1].z) / 2};
  }

  std::array<Vec3, 2> positions{};
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  float width = 0.1f;  // world units
  int sortingOrder = 0;
  // A line style of the shape library that draws this line (empty or unknown: one plain
  // stroke), so the scenes decide how a line looks from its colours.
  std::string style;
};

}  // namespace tracery::platform
