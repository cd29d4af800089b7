#include "platform/type_info.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ref_census.h"
#include "platform/world.h"

namespace tracery::platform {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void TypeInfo::registerType(const TypeInfo* info) { registry()[info->name] = info; }

const TypeInfo* TypeInfo::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

const std::map<std::string, const TypeInfo*, std::less<>>& TypeInfo::all() { return registry(); }

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

void TypeInfo::forEachRef(Component& component, const std::function<void(Handle&)>& visit) const {
  for (const FieldInfo& f : fields) {
    if (f.eachRef) f.eachRef(component, visit);
  }
}

std::vector<const Handle*> TypeInfo::unlistedRefs(Component& copy, const RefCensus& census) const {
  std::vector<const Handle*> listed;
  forEachRef(copy, [&](Handle& h) { listed.push_back(&h); });
  std::vector<const Handle*> missing;
  for (const Handle* h : census.copied()) {
    if (std::find(listed.begin(), listed.end(), h) == listed.end()) missing.push_back(h);
  }
  return missing;
}

namespace detail {

GameObject* objectArgument(const Value& v) {
  if (const Handle* h = std::get_if<Handle>(&v)) {
    Object* o = HandleTable::get().resolve(*h);
    if (GameObject* g = o ? o->asGameObject() : nullptr) return g;
    if (Component* c = o ? o->asComponent() : nullptr) return &c->gameObject();
    throw CallError("the object is gone");
  }
  if (const std::string* name = std::get_if<std::string>(&v)) {
    TRACERY_ASSERT(World::hasCurrent(), "an object argument by name needs a world");
    if (GameObject* g = World::current().find(*name)) return g;
    throw CallError("no active object named '" + *name + "'");
  }
  throw CallError("expected an object (its name in double quotes)");
}

Component* componentArgument(const Value& v, std::string_view typeName, bool (*isType)(const Component*)) {
  if (const Handle* h = std::get_if<Handle>(&v)) {
    Object* o = HandleTable::get().resolve(*h);
    if (Component* c = o ? o->asComponent() : nullptr; c && isType(c)) return c;
  }
  GameObject* object = objectArgument(v);
  for (Component* c : object->components()) {
    if (isType(c)) return c;
  }
  throw CallError("'" + object->name() + "' has no " + std::string(typeName));
}

Vec3 vectorArgument(const Value& v) {
  if (const Vec3* p = std::get_if<Vec3>(&v)) return *p;
  if (const std::string* text = std::get_if<std::string>(&v)) {
    if (auto n = numbersFromText(*text, 3)) return {(*n)[0], (*n)[1], (*n)[2]};
  }
  throw CallError("expected a vector \"X Y Z\"");
}

Color colorArgument(const Value& v) {
  if (const Color* p = std::get_if<Color>(&v)) return *p;
  if (const std::string* text = std::get_if<std::string>(&v)) {
    if (auto named = colorNamed(*text)) return *named;
    if (auto n = numbersFromText(*text, 4)) return {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
  }
  throw CallError("expected a colour (" + colorNames() + ", or \"R G B A\")");
}

}  // namespace detail

}  // namespace tracery::platform
