#include "platform/value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/float_text.h"
#include "platform/game_object.h"

namespace tracery::platform {

namespace {

std::vector<std::pair<std::string, Color>>& namedColors() {
  static std::vector<std::pair<std::string, Color>> colors;
  return colors;
}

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

std::string toText(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return floatText(f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(Vec3 v) const { return floatText(v.x) + " " + floatText(v.y) + " " + floatText(v.z); }
    std::string operator()(Color c) const {
      return floatText(c.r) + " " + floatText(c.g) + " " + floatText(c.b) + " " + floatText(c.a);
    }
    std::string operator()(Handle h) const { return handleText(h); }
    std::string operator()(const std::vector<Handle>& list) const {
      std::string out;
      for (Handle h : list) out += (out.empty() ? "" : " ") + handleText(h);
      return out;
    }
  };
  return std::visit(Visitor{}, value);
}

std::optional<std::vector<float>> numbersFromText(std::string_view text, std::size_t count) {
  std::vector<float> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::optional<float> f = parseFloat(text.substr(i, end - i));
    if (!f) return std::nullopt;
    out.push_back(*f);
    i = end;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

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
