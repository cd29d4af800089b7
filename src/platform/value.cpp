/*
 * Turns a Value into display text, reads lists of numbers back from text, and keeps a process-wide
 * table of named colours. toText picks the form by the value's kind, sending floats through
 * floatText and handles through the handle table at the moment of the call. The colour functions
 * share one list, which nameColor fills and the lookups scan in order.
 */
#include "platform/value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/float_text.h"
#include "platform/game_object.h"

namespace tracery::platform {

namespace {

// Built on the first call, so a colour can be named even during static initialization.
std::vector<std::pair<std::string, Color>>& namedColors() {
  static std::vector<std::pair<std::string, Color>> colors;
  return colors;
}

// A component gives the name of its object; a handle that resolves to neither gives "null".
std::string handleText(Handle h) {
  Object* o = HandleTable::get().resolve(h);
  if (GameObject* g = o ? o->asGameObject() : nullptr) return g->name();
  if (Component* c = o ? o->asComponent() : nullptr) return c->gameObject().name();
  return "null";
}

}  // namespace

std::string floatText(float f) {
  return std::isnan(f) ? "nan" : formatFloat(f);  // one "nan", whatever its sign
}

namespace {
// `count` floats from `f` on, separated by one blank (a vector's or a colour's components).
std::string floatsText(const float* f, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out.append(i ? " " : "").append(floatText(f[i]));
  return out;
}
}  // namespace

std::string toText(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::None: return "none";
    case Value::Kind::Int: return std::to_string(value.get<int>());
    case Value::Kind::Float: return floatText(value.get<float>());
    case Value::Kind::Bool: return value.get<bool>() ? "true" : "false";
    case Value::Kind::String: return value.get<std::string>();
    case Value::Kind::Vector: {
      const Vec3 v = value.get<Vec3>();
      const float f[] = {v.x, v.y, v.z};
      return floatsText(f, 3);
    }
    case Value::Kind::Colour: {
      const Color c = value.get<Color>();
      const float f[] = {c.r, c.g, c.b, c.a};
      return floatsText(f, 4);
    }
    case Value::Kind::Object: return handleText(value.get<Handle>());
    case Value::Kind::ObjectList: {
      std::string out;
      for (Handle h : value.get<std::vector<Handle>>()) out.append(out.empty() ? "" : " ").append(handleText(h));
      return out;
    }
  }
  return "none";
}

// Blanks may lead, trail or repeat, but one unparsable piece or a wrong total rejects the whole
// text: "1 2" with `count` 3 gives nullopt.
std::optional<std::vector<float>> numbersFromText(std::string_view text, std::size_t count) {
  std::vector<float> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // The last number has no blank after it, so find gives npos and min cuts it to the text's end.
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::optional<float> f = parseFloat(text.substr(i, end - i));
    if (!f) return std::nullopt;
    out.push_back(*f);
    i = end;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

// Naming a colour again replaces its value in place, so each name occurs once and keeps its
// position in colorNames.
void nameColor(const std::string& name, Color color) {
  for (auto& [n, c] : namedColors()) {
    if (n == name) {
      c = color;
      return;
    }
  }
  namedColors().emplace_back(name, color);
}

std::optional<Color> colorNamed(std::string_view name) {
  for (const auto& [n, c] : namedColors()) {
    if (n == name) return c;
  }
  return std::nullopt;
}

std::string colorNames() {
  std::string out;
  for (const auto& [n, c] : namedColors()) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

}  // namespace tracery::platform
