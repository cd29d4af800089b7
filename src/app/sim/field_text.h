#pragma once
// Reads one public field of a component (through its reflection) or of an object's Transform
// as text: integers in decimal, booleans true/false, floats as the shortest text that reads
// back exactly, vectors and colours as their components separated by one blank, references as
// the name of the object they denote ("null" when dead).

#include <optional>
#include <string>

#include "platform/math.h"

namespace tracery::platform {
class Component;
class Transform;
}  // namespace tracery::platform

namespace tracery::sim {

class FieldText {
 public:
  enum class Lookup { Found, Missing, Private };
  struct Result {
    Lookup lookup = Lookup::Missing;
    std::string text;
  };
  // The field `name` of `component`.
  static Result read(platform::Component& component, const std::string& name);
  // The field `name` of a Transform: position, localPosition, localScale, eulerAngles,
  // localEulerAngles.
  static Result readTransform(const platform::Transform& transform, const std::string& name);
  // A vector as "x y z".
  static std::string vectorText(platform::Vec3 v);
  // A colour as "r g b a".
  static std::string colorText(platform::Color c);
};

}  // namespace tracery::sim
