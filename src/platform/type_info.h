#pragma once
// Per-class type information, described once, in the class's `describe`: the class name, its
// fields (by member pointer, public or private) and its operations callable by name, and for
// managers the static accessor. Everything that needs to know a class walks this one table:
// cloning remaps the reference fields, dumps and the scripted runner read the fields, and
// delayed calls, buttons and the runner's `call` run the operations.
//
//   static void describe(TypeBuilder<Line>& t) {
//     t.field("tipe", &Line::tipe)
//         .field("point1", &Line::point1, Access::Private)
//         .op("createLine", &Line::createLine)
//         .op("getLineColor", &Line::getLineColor);
//   }

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assert.h"
#include "platform/ref.h"
#include "platform/value.h"

namespace tracery::platform {

class Component;
template <class T>
const T* componentCast(const Component* c);  // component.h
class GameObject;
class RefCensus;

// Public fields are scene settings, shown in dumps and read by scripts; private ones are
// walked only by the engine (cloning remaps their references too).
enum class Access { Public, Private };

// Raised when an operation is called with arguments it cannot take.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One field of a class's table.
struct FieldInfo {
  std::string name;
  Access access = Access::Public;
  // The field's value in `component` (an instance of the described class).
  std::function<Value(const Component&)> read;
  // Calls `visit` on each handle the field holds in `component`: one for a reference, one per
  // item for a list of references. Null for a field that holds no reference.
  std::function<void(Component&, const std::function<void(Handle&)>&)> eachRef;
};

struct TypeInfo {
  using Operation = std::function<Value(Component*, const std::vector<Value>&)>;
  std::string name;
  // The fields, in the order the class lists them.
  std::vector<FieldInfo> fields;
  std::map<std::string, Operation, std::less<>> operations;
  // The class's static accessor, for managers (creates the instance when none is alive).
  std::function<Component*()> accessor;
  // A new default instance (checks over every class use it); null without a default constructor.
  std::unique_ptr<Component> (*make)() = nullptr;
  // The size of an instance in bytes.
  std::size_t size = 0;

  // The field named `name`, or null.
  const FieldInfo* field(std::string_view name) const;
  // Calls `visit` on every handle the reference fields of `component` hold, in table order.
  void forEachRef(Component& component, const std::function<void(Handle&)>& visit) const;
  // The Refs that `census` saw copied while `copy` was made which none of the table's
  // reference fields reaches in it: each is a Ref member missing from the table.
  std::vector<const Handle*> unlistedRefs(Component& copy, const RefCensus& census) const;

  // The type information of class T, described on first use.
  template <class T>
  static const TypeInfo& of();
  // A registered class by name, or null.
  static const TypeInfo* find(std::string_view name);
  // Every registered class.
  static const std::map<std::string, const TypeInfo*, std::less<>>& all();

 private:
  static void registerType(const TypeInfo* info);
};

namespace detail {

template <class>
inline constexpr bool isRef = false;
template <class T>
inline constexpr bool isRef<Ref<T>> = true;
template <class>
inline constexpr bool isRefList = false;
template <class T>
inline constexpr bool isRefList<std::vector<Ref<T>>> = true;

// Argument conversions that need the engine's objects; each throws CallError when it cannot.
// An object: a handle (of an object, or of a component, meaning its object), or the name or
// path of an active object.
GameObject* objectArgument(const Value& v);
// A component of the class `isType` accepts (`typeName` for messages): a handle of one, or an
// object (as above) that carries one.
Component* componentArgument(const Value& v, std::string_view typeName, bool (*isType)(const Component*));
// A vector: one, or its text "x y z".
Vec3 vectorArgument(const Value& v);
// A colour: one, a colour's name (nameColor), or its text "r g b a".
Color colorArgument(const Value& v);

template <class A>
std::remove_cvref_t<A> fromValue(const Value& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto p = std::get_if<int>(&v)) return *p;
    throw CallError("expected an integer");
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto p = std::get_if<float>(&v)) return *p;
    if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
    throw CallError("expected a number");
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto p = std::get_if<bool>(&v)) return *p;
    throw CallError("expected true or false");
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    throw CallError("expected a string");
  } else if constexpr (std::is_same_v<D, Vec3>) {
    return vectorArgument(v);
  } else if constexpr (std::is_same_v<D, Color>) {
    return colorArgument(v);
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    return objectArgument(v);
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
    using C = std::remove_pointer_t<D>;
    auto isType = [](const Component* c) { return componentCast<C>(c) != nullptr; };
    return static_cast<D>(componentArgument(v, C::typeName, isType));
  } else {
    static_assert(sizeof(D) == 0, "unsupported argument type");
  }
}

template <class R>
Value toValue(R&& r) {
  using D = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                std::is_same_v<D, std::string> || std::is_same_v<D, Vec3> || std::is_same_v<D, Color>) {
    return Value(std::forward<R>(r));
  } else if constexpr (std::is_pointer_v<D>) {
    return r ? Value(r->handle()) : Value(Handle{});
  } else if constexpr (isRef<D>) {
    return Value(r.handle());
  } else if constexpr (isRefList<D>) {
    std::vector<Handle> handles;
    handles.reserve(r.size());
    for (const auto& item : r) handles.push_back(item.handle());
    return Value(std::move(handles));
  } else {
    static_assert(sizeof(D) == 0, "unsupported value type");
  }
}

// Calls `f` with `args` converted to A..., and the result as a Value.
template <class R, class... A, class F, std::size_t... I>
Value invoke(F& f, const std::vector<Value>& args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    f(fromValue<A>(args[I])...);
    return {};
  } else {
    return toValue(f(fromValue<A>(args[I])...));
  }
}

}  // namespace detail

// Fills a class's table: `t.field("name", &T::member)`, `t.op("Name", &T::Name)`,
// `t.accessor(&T::Instance)`. Members of a base class are described the same way.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field by member pointer: an int, float, bool, string, Vec3, Color, Ref or vector of Refs.
  template <class M, class C>
    requires(std::is_base_of_v<C, T> && std::is_member_object_pointer_v<M C::*>)
  TypeBuilder& field(std::string name, M C::*member, Access access = Access::Public) {
    FieldInfo f = newField(std::move(name), access);
    f.read = [member](const Component& c) { return detail::toValue(static_cast<const T&>(c).*member); };
    if constexpr (detail::isRef<M>) {
      f.eachRef = [member](Component& c, const std::function<void(Handle&)>& visit) {
        visit((static_cast<T&>(c).*member).handleRef());
      };
    } else if constexpr (detail::isRefList<M>) {
      f.eachRef = [member](Component& c, const std::function<void(Handle&)>& visit) {
        for (auto& ref : static_cast<T&>(c).*member) visit(ref.handleRef());
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read through `getter` (a const member function or a function of const T&), for a
  // value that no plain member holds. Read-only, and never a reference: cloning could not
  // remap one.
  template <class F>
    requires(std::is_invocable_v<F, const T&> && !std::is_member_object_pointer_v<F>)
  TypeBuilder& field(std::string name, F getter, Access access = Access::Public) {
    using R = std::remove_cvref_t<std::invoke_result_t<F, const T&>>;
    static_assert(!detail::isRef<R> && !detail::isRefList<R>, "a reference field must be a member");
    FieldInfo f = newField(std::move(name), access);
    f.read = [getter](const Component& c) { return detail::toValue(std::invoke(getter, static_cast<const T&>(c))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // An operation: a member function (const or not) whose arguments and result are values a
  // call by name can carry.
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& op(const std::string& name, R (C::*fn)(A...)) {
    return addOp<R, A...>(name, [fn](Component* c, auto&&... a) -> R {
      return (static_cast<T*>(c)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& op(const std::string& name, R (C::*fn)(A...) const) {
    return addOp<R, A...>(name, [fn](Component* c, auto&&... a) -> R {
      return (static_cast<const T*>(c)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }

  // The static accessor of a manager.
  template <class R>
  TypeBuilder& accessor(R (*fn)()) {
    info_.accessor = [fn]() -> Component* {
      if constexpr (std::is_pointer_v<R>) return fn();
      else return &fn();
    };
    return *this;
  }

 private:
  FieldInfo newField(std::string name, Access access) {
    TRACERY_ASSERT(info_.field(name) == nullptr, "a class describes two fields of one name");
    FieldInfo f;
    f.name = std::move(name);
    f.access = access;
    return f;
  }

  template <class R, class... A, class F>
  TypeBuilder& addOp(const std::string& name, F call) {
    TRACERY_ASSERT(!info_.operations.contains(name), "a class describes two operations of one name");
    info_.operations[name] = [call, name](Component* c, const std::vector<Value>& args) -> Value {
      if (args.size() != sizeof...(A)) {
        throw CallError(name + " takes " + std::to_string(sizeof...(A)) + " argument(s)");
      }
      auto bound = [&](auto&&... a) -> R { return call(c, std::forward<decltype(a)>(a)...); };
      return detail::invoke<R, A...>(bound, args, std::index_sequence_for<A...>{});
    };
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeInfo::of() {
  static const TypeInfo* info = [] {
    auto* made = new TypeInfo();  // lives for the process, like the class itself
    made->name = std::string(T::typeName);
    made->size = sizeof(T);
    if constexpr (std::is_default_constructible_v<T>) {
      made->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
      TypeBuilder<T> builder(*made);
      T::describe(builder);
    }
    registerType(made);
    return made;
  }();
  return *info;
}

}  // namespace tracery::platform
