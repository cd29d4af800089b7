#include "platform/shape_library.h"

#include <cmath>
#include <map>

namespace tracery::platform {

namespace {
// Shapes and line styles are kept in two maps of one type, so the map's code exists once:
// a shape's entry fills `draw`, a line style's fills `drawLine`.
struct Entry {
  ShapeLibrary::Draw draw = nullptr;
  ShapeLibrary::DrawLine drawLine = nullptr;
};
using Entries = std::map<std::string, Entry>;

Entries& shapes() {
  static Entries s;
  return s;
}
Entries& lineStyles() {
  static Entries s;
  return s;
}
}  // namespace

Vec2 ShapePlacement::map(Vec2 unit) const {
  const float x = unit.x * size.x, y = unit.y * size.y;
  if (rotation == 0) return {centre.x + x, centre.y + y};
  const float r = rotation * 3.14159265358979323846f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {centre.x + x * c - y * s, centre.y + x * s + y * c};
}

void ShapeLibrary::add(const std::string& name, Draw draw) { shapes()[name].draw = draw; }

const ShapeLibrary::Draw* ShapeLibrary::find(const std::string& name) {
  auto it = shapes().find(name);
  return it == shapes().end() ? nullptr : &it->second.draw;
}

void ShapeLibrary::addLineStyle(const std::string& name, DrawLine draw) { lineStyles()[name].drawLine = draw; }

const ShapeLibrary::DrawLine* ShapeLibrary::findLineStyle(const std::string& name) {
  auto it = lineStyles().find(name);
  return it == lineStyles().end() ? nullptr : &it->second.drawLine;
}

}  // namespace tracery::platform
