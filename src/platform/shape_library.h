#pragma once
// Named vector shapes that sprites draw: registered by the scenes, drawn into a box.

#include <string>

#include "platform/canvas.h"
#include "platform/math.h"

namespace tracery::platform {

// Where a shape is drawn: a box of `size` world units centred on `centre`, turned by
// `rotation` degrees about z, tinted.
struct ShapePlacement {
  Vec2 centre;
  Vec2 size{1, 1};
  float rotation = 0;
  Color tint{1, 1, 1, 1};
  // Maps a point of the unit box (-0.5..0.5 on each axis, +x along the unturned shape) to world units.
  Vec2 map(Vec2 unit) const;
  // The scale from unit-box lengths to world units (the smaller side).
  float unitScale() const { return size.x < size.y ? size.x : size.y; }
};

// A line renderer's line, for a line style to draw: world units, the renderer's colours.
struct LinePlacement {
  Vec2 p0, p1;
  float width = 0;
  Color c0, c1;
};

class ShapeLibrary {
 public:
  // Drawing functions hold no state: what they draw comes from the placement.
  using Draw = void (*)(Canvas&, const ShapePlacement&);
  using DrawLine = void (*)(Canvas&, const LinePlacement&);
  // Registers (or replaces) shape `name`.
  static void add(const std::string& name, Draw draw);
  // The shape `name`, or null when none is registered.
  static const Draw* find(const std::string& name);
  // Registers (or replaces) line style `name`.
  static void addLineStyle(const std::string& name, DrawLine draw);
  // The line style `name`, or null when none is registered.
  static const DrawLine* findLineStyle(const std::string& name);
};

}  // namespace tracery::platform
