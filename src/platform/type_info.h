#pragma once
// Per-class type information: the class name, its operations callable by name (the
// scripted runner, delayed calls) and, for managers, the static accessor.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace tracery::platform {

class Component;

// Raised when an operation is called with arguments it cannot take.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TypeInfo {
  using Operation = std::function<Value(Component*, const std::vector<Value>&)>;
  std::string name;
  std::map<std::string, Operation, std::less<>> operations;
  // The class's static accessor, for managers (creates the instance when none is alive).
  std::function<Component*()> accessor;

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

template <class A>
A fromValue(const Value& v) {
  using D = std::decay_t<A>;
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
  } else {
    static_assert(sizeof(D) == 0, "unsupported argument type");
  }
}

template <class R>
Value toValue(R&& r) {
  using D = std::decay_t<R>;
  if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                std::is_same_v<D, std::string>) {
    return Value(std::forward<R>(r));
  } else if constexpr (std::is_pointer_v<D>) {
    return r ? Value(r->handle()) : Value(Handle{});
  } else if constexpr (requires { r.handle(); }) {
    return Value(r.handle());
  } else {
    static_assert(sizeof(D) == 0, "unsupported result type");
  }
}

template <class T, class R, class... A, std::size_t... I>
Value invoke(T* self, R (T::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (self->*fn)(fromValue<A>(args[I])...);
    return {};
  } else {
    return toValue((self->*fn)(fromValue<A>(args[I])...));
  }
}

}  // namespace detail

// Describes a class: `t.op("Name", &T::Name)`; `t.accessor(&T::Instance)`.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class R, class... A>
  TypeBuilder& op(const std::string& name, R (T::*fn)(A...)) {
    info_.operations[name] = [fn, name](Component* c, const std::vector<Value>& args) -> Value {
      if (args.size() != sizeof...(A)) {
        throw CallError(name + " takes " + std::to_string(sizeof...(A)) + " argument(s)");
      }
      return detail::invoke(static_cast<T*>(c), fn, args, std::index_sequence_for<A...>{});
    };
    return *this;
  }

  template <class R>
  TypeBuilder& accessor(R (*fn)()) {
    info_.accessor = [fn]() -> Component* {
      if constexpr (std::is_pointer_v<R>) return fn();
      else return &fn();
    };
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeInfo::of() {
  static const TypeInfo* info = [] {
    auto* made = new TypeInfo();  // lives for the process, like the class itself
    made->name = std::string(T::typeName);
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
