/*
 * Builds the JSON by appending to one string, with no document tree in between. The world's roots
 * are walked in turn, and each object is written before its children, so the hierarchy comes out
 * as one flat list in which the paths carry the nesting. A component's fields are gathered by
 * handing its reflect method a fresh visitor that turns them into JSON members.
 */
#include "app/sim/world_dump.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "app/sim/target_resolver.h"
#include "platform/field_visitor.h"
#include "platform/game_object.h"
#include "platform/value.h"
#include "platform/world.h"

namespace tracery::sim {

using platform::Access;

namespace {

// JSON has no notation for infinity or NaN, so both become null.
std::string number(float f) { return std::isfinite(f) ? platform::floatText(f) : "null"; }

std::string array(std::initializer_list<float> values) {
  std::string out = "[";
  for (float v : values) {
    // Anything beyond the opening bracket means an item is already there and a comma is due.
    if (out.size() > 1) out += ", ";
    out += number(v);
  }
  return out + "]";
}

// A reference as the path of the object it denotes (a component's object), null when dead.
std::string refJson(platform::Handle h) {
  // A dynamic_cast of a null pointer gives null, so a handle that resolves to nothing falls
  // through both tests.
  platform::Object* o = platform::HandleTable::get().resolve(h);
  if (auto* g = dynamic_cast<platform::GameObject*>(o)) return WorldDump::quote(TargetResolver::pathOf(*g));
  if (auto* c = dynamic_cast<platform::Component*>(o)) {
    return WorldDump::quote(TargetResolver::pathOf(c->gameObject()));
  }
  return "null";
}

// Writes the public fields of one component as JSON members.
class JsonFields final : public platform::FieldVisitor {
 public:
  std::string out;

  void visit(const char* n, int& v, Access a) override { add(n, a, std::to_string(v)); }
  void visit(const char* n, float& v, Access a) override { add(n, a, number(v)); }
  void visit(const char* n, bool& v, Access a) override { add(n, a, v ? "true" : "false"); }
  void visit(const char* n, std::string& v, Access a) override { add(n, a, WorldDump::quote(v)); }
  void visit(const char* n, platform::Vec3& v, Access a) override { add(n, a, array({v.x, v.y, v.z})); }
  void visit(const char* n, platform::Color& v, Access a) override { add(n, a, array({v.r, v.g, v.b, v.a})); }
  void visitRef(const char* n, platform::Handle& h, Access a) override { add(n, a, refJson(h)); }
  // A dead reference stays in the list as null, so the other entries keep their positions.
  void visitRefList(const char* n, std::vector<platform::Handle*>& hs, Access a) override {
    std::string list = "[";
    for (platform::Handle* h : hs) {
      if (list.size() > 1) list += ", ";
      list += refJson(*h);
    }
    add(n, a, list + "]");
  }

 private:
  // Every visit overload ends here, so this one test hides private fields of all types. Returning
  // before the comma is added keeps a skipped field from leaving a stray one.
  void add(const char* name, Access a, const std::string& value) {
    if (a == Access::Private) return;
    if (!out.empty()) out += ", ";
    out += WorldDump::quote(name) + ": " + value;
  }
};

void dumpObject(platform::GameObject& o, std::string& out) {
  // Returning here also leaves out the object's children, which are reached only through the
  // recursion below.
  if (o.isDestroyed()) return;
  // Expects `out` to end in the list's opening bracket for the first object; later ones follow a
  // closing brace and get a comma.
  if (out.back() != '[') out += ", ";
  const platform::Vec3 p = o.transform().position();
  out += "{\"path\": " + WorldDump::quote(TargetResolver::pathOf(o)) +
         ", \"active\": " + (o.activeInHierarchy() ? "true" : "false") + ", \"position\": " + array({p.x, p.y, p.z}) +
         ", \"components\": {";
  std::map<std::string, int> seen;
  bool first = true;
  for (platform::Component* c : o.components()) {
    std::string name = c->typeInfo().name;
    // Two components of one class on one object: the second is "Class#2".
    if (int n = ++seen[name]; n > 1) {
      name += '#';
      name += std::to_string(n);
    }
    JsonFields fields;
    c->reflect(fields);
    if (!first) out += ", ";
    out += WorldDump::quote(name);
    out += ": {";
    out += fields.out;
    out += '}';
    first = false;
  }
  out += "}}";
  for (platform::GameObject* child : o.children()) dumpObject(*child, out);
}

}  // namespace

std::string WorldDump::quote(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes above 0x7F would be negative, pass the c < 0x20 test and
    // be written as wrong escapes; unsigned, they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string WorldDump::json(platform::World& world) {
  std::string out = "{\"scene\": " + quote(world.sceneName()) + ", \"objects\": [";
  for (platform::GameObject* root : world.roots()) dumpObject(*root, out);
  out += "], \"prefs\": {";
  bool first = true;
  for (auto& [key, value] : world.prefs().all()) {
    out += (first ? "" : ", ") + quote(key) + ": " + std::to_string(value);
    first = false;
  }
  return out + "}}";
}

}  // namespace tracery::sim
