/*
 * Builds a table of fields and operations for each class, then uses it to read fields, visit refs
 * and call operations on a component whose type is known only at run time. The begin call opens a
 * table in one shared slot, the add calls fill it, and finish closes it and, outside Emscripten,
 * registers it by name. Each entry pairs raw member words with a function that interprets them.
 * The argument helpers at the end turn a Value into a C++ type or raise CallError.
 */
#include "platform/type_info.h"
#include "platform/raise.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ref_census.h"
#include "platform/world.h"

namespace tracery::platform {

#ifndef __EMSCRIPTEN__
namespace {
// Being a local static, the map exists by the first call, whoever makes it. The transparent
// comparison lets find search by string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

// A second table with the same name replaces the first in the registry.
void registerType(const TypeInfo* info) { registry()[info->name] = info; }
}  // namespace

const TypeInfo* TypeInfo::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

const std::map<std::string, const TypeInfo*, std::less<>>& TypeInfo::all() { return registry(); }
#endif

namespace {
// The table a `describe` is filling (main thread only, like every table).
TypeInfo* describing = nullptr;
}  // namespace

void TypeInfo::begin(std::string_view name, std::size_t size, std::unique_ptr<Component> (*make)(), ClassKey key,
                     ClassKey baseKey) {
  // There is only one slot, so a nested begin would send the outer class's remaining fields to the
  // wrong table.
  TRACERY_ASSERT(describing == nullptr, "a class's describe builds another class's table");
  describing = new TypeInfo();  // lives for the process, like the class itself
  describing->name = std::string(name);
  describing->size = size;
  describing->make = make;
  describing->key = key;
  describing->baseKey = baseKey;
}

const TypeInfo* TypeInfo::finish() {
  const TypeInfo* made = describing;
  // Emptying the slot is what lets the next begin pass its assertion.
  describing = nullptr;
#ifndef __EMSCRIPTEN__
  registerType(made);
#endif
  return made;
}

const TypeInfo& TypeInfo::cached(const TypeInfo*& slot, const TypeInfo* (*build)()) {
  // Tables are built and read on the main thread only (natively, like the registry they join).
  if (!slot) slot = build();
  return *slot;
}

void TypeInfo::addField(const char* fieldName, unsigned tag, std::uintptr_t member,
                        void* (*at)(Component&, const MemberSlot&, const HandleVisitor*)) {
  TRACERY_ASSERT(describing->field(fieldName) == nullptr, "a class describes two fields of one name");
  // The tag packs two values: bit 0x10 marks private access and the low four bits hold the kind,
  // so 0x12 is a private field of kind 2.
  const Access access = tag & 0x10u ? Access::Private : Access::Public;
  const auto kind = static_cast<FieldKind>(tag & 0x0fu);
  describing->fields.push_back(FieldInfo{fieldName, access, kind, MemberSlot::ofWords(member, 0), at, nullptr});
}

// Reuses addField for the duplicate check and tag decoding, then completes the entry it just
// appended. Its `at` stays null, so readers must test for Computed before calling `at`.
void TypeInfo::addComputed(const char* fieldName, unsigned tag, std::uintptr_t getter0, std::uintptr_t getter1,
                           Value (*compute)(const Component&, const MemberSlot&)) {
  addField(fieldName, tag, 0, nullptr);
  describing->fields.back().member = MemberSlot::ofWords(getter0, getter1);
  describing->fields.back().compute = compute;
}

void TypeInfo::setAccessor(std::uintptr_t function, Component* (*invoke)(const MemberSlot&)) {
  describing->accessor = {MemberSlot::ofWords(function, 0), invoke};
}

namespace {
bool nameBefore(const OperationInfo& op, std::string_view name) { return op.name < name; }
}  // namespace

void TypeInfo::addOperation(const char* opName, std::size_t arity, std::uintptr_t function0,
                            std::uintptr_t function1,
                            Value (*invoke)(Component*, const MemberSlot&, const std::vector<Value>&)) {
  TRACERY_ASSERT(describing->operation(opName) == nullptr, "a class describes two operations of one name");
  std::vector<OperationInfo>& operations = describing->operations;
  const OperationInfo made{opName, arity, MemberSlot::ofWords(function0, function1), invoke};
  operations.push_back(made);
  // Keeps the list sorted by name: the ones after the new one move up a place.
  std::size_t i = operations.size() - 1;
  // Insertion step: adding "clear" to [add, move] shifts "move" to index 2 and puts "clear" at
  // index 1. The separate copy `made` is needed because the shift overwrites the last element. The
  // lookup in operation() is a binary search and relies on this order.
  for (; i > 0 && made.name < operations[i - 1].name; --i) operations[i] = operations[i - 1];
  operations[i] = made;
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const FieldInfo& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view opName) const {
  auto at = std::lower_bound(operations.begin(), operations.end(), opName, nameBefore);
  // The search stops at the first name not before opName, which may be a different, later name or
  // the end, hence both tests.
  return at != operations.end() && at->name == opName ? &*at : nullptr;
}

void TypeInfo::forEachRef(Component& component, HandleVisitor visit) const {
  for (const FieldInfo& f : fields) f.eachRef(component, visit);
}

Value FieldInfo::read(const Component& component) const {
  // Must come first, since a computed field has no address to fetch.
  if (kind == FieldKind::Computed) return compute(component, member);
  // The walk only reads: the component is not changed through the address.
  auto& c = const_cast<Component&>(component);
  if (kind == FieldKind::Ref || kind == FieldKind::RefList) {
    std::vector<Handle> handles;
    auto keep = [&](Handle& h) { handles.push_back(h); };
    const HandleVisitor visit(keep);
    // With a visitor, `at` reports handles and its return value is ignored; with null, further
    // down, it supplies the member's address.
    at(c, member, &visit);
    if (kind == FieldKind::RefList) return Value(std::move(handles));
    // Relies on `at` visiting a handle for a single Ref, even an empty one; front() on an empty
    // list would be undefined.
    return Value(handles.front());
  }
  const void* p = at(c, member, nullptr);
  // The casts are unchecked, so the kind in the tag must match the member's real type exactly.
  switch (kind) {
    case FieldKind::Int: return Value(*static_cast<const int*>(p));
    case FieldKind::Float: return Value(*static_cast<const float*>(p));
    case FieldKind::Bool: return Value(*static_cast<const bool*>(p));
    case FieldKind::String: return Value(*static_cast<const std::string*>(p));
    case FieldKind::Vector: return Value(*static_cast<const Vec3*>(p));
    case FieldKind::Colour: return Value(*static_cast<const Color*>(p));
    default: break;
  }
  TRACERY_ASSERT(false, "a field of no known kind");
  return {};
}

void FieldInfo::eachRef(Component& component, HandleVisitor visit) const {
  // Other kinds are skipped, including computed fields, whose `at` is null.
  if (kind == FieldKind::Ref || kind == FieldKind::RefList) at(component, member, &visit);
}

Value OperationInfo::call(Component* component, const std::vector<Value>& args) const {
  // The count is checked before the thunk runs, so from here it receives exactly `arity` values.
  // The component pointer is passed on unchecked.
  if (args.size() != arity) TRACERY_RAISE(CallError(std::string(name) + " takes " + std::to_string(arity) + " argument(s)"));
  return invoke(component, function, args);
}

// Compares handle addresses, not values, so two Refs to the same object count separately. If the
// census holds the Refs at A and B and the table reaches only A, the result is B. An empty result
// means each surviving copied Ref is listed.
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

// A handle may denote a game object or a component, which stands for its owner. A dead handle
// raises instead of falling through to the lookup by name.
GameObject* objectArgument(const Value& v) {
  if (const Handle* h = v.getIf<Handle>()) {
    Object* o = HandleTable::get().resolve(*h);
    if (GameObject* g = o ? o->asGameObject() : nullptr) return g;
    if (Component* c = o ? o->asComponent() : nullptr) return &c->gameObject();
    TRACERY_RAISE(CallError("the object is gone"));
  }
  if (const std::string* name = v.getIf<std::string>()) {
    TRACERY_ASSERT(World::hasCurrent(), "an object argument by name needs a world");
    if (GameObject* g = World::current().find(*name)) return g;
    TRACERY_RAISE(CallError("no active object named '" + *name + "'"));
  }
  TRACERY_RAISE(CallError("expected an object (its name in double quotes)"));
}

Component* componentArgument(const Value& v, std::string_view typeName, ClassKey type) {
  if (const Handle* h = v.getIf<Handle>()) {
    Object* o = HandleTable::get().resolve(*h);
    // A handle to a component of the wanted type selects that very component, which matters when
    // its object has several. Otherwise the first match on the object is taken, and a dead handle
    // is reported by objectArgument.
    if (Component* c = o ? o->asComponent() : nullptr; c && c->isA(type)) return c;
  }
  GameObject* object = objectArgument(v);
  for (Component* c : object->components()) {
    if (c->isA(type)) return c;
  }
  TRACERY_RAISE(CallError("'" + object->name() + "' has no " + std::string(typeName)));
}

int intArgument(const Value& v) {
  if (auto p = v.getIf<int>()) return *p;
  TRACERY_RAISE(CallError("expected an integer"));
}

float floatArgument(const Value& v) {
  if (auto p = v.getIf<float>()) return *p;
  // Integers widen here, so 3 is accepted as 3.0; intArgument does not accept a float in return.
  if (auto p = v.getIf<int>()) return static_cast<float>(*p);
  TRACERY_RAISE(CallError("expected a number"));
}

bool boolArgument(const Value& v) {
  if (auto p = v.getIf<bool>()) return *p;
  TRACERY_RAISE(CallError("expected true or false"));
}

// Returns a reference into `v`, so it must not outlive that Value.
const std::string& stringArgument(const Value& v) {
  if (auto p = v.getIf<std::string>()) return *p;
  TRACERY_RAISE(CallError("expected a string"));
}

Vec3 vectorArgument(const Value& v) {
  if (const Vec3* p = v.getIf<Vec3>()) return *p;
  if (const std::string* text = v.getIf<std::string>()) {
    // Text that does not parse falls through to the error below.
    if (auto n = numbersFromText(*text, 3)) return {(*n)[0], (*n)[1], (*n)[2]};
  }
  TRACERY_RAISE(CallError("expected a vector \"X Y Z\""));
}

Color colorArgument(const Value& v) {
  if (const Color* p = v.getIf<Color>()) return *p;
  if (const std::string* text = v.getIf<std::string>()) {
    // Names are tried before numbers, so a text that is not a known colour name still gets a
    // chance as four components.
    if (auto named = colorNamed(*text)) return *named;
    if (auto n = numbersFromText(*text, 4)) return {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
  }
  TRACERY_RAISE(CallError("expected a colour (" + colorNames() + ", or \"R G B A\")"));
}

}  // namespace detail

}  // namespace tracery::platform
