#include "platform/value.h"

#include <cmath>

#include "platform/float_text.h"
#include "platform/game_object.h"

namespace tracery::platform {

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
    std::string operator()(Handle h) const {
      Object* o = HandleTable::get().resolve(h);
      if (auto* g = dynamic_cast<GameObject*>(o)) return g->name();
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().name();
      return "null";
    }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace tracery::platform
