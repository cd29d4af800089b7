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
#include <cstdint>
#include <cstring>
#include <functional>
#ifndef __EMSCRIPTEN__
#include <map>
#endif
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assert.h"
#include "platform/function_ref.h"
#include "platform/ref.h"
#include "platform/value.h"

// Whether operations called by name take arguments. Only the scripted runner and the checks
// pass any; the buttons and delayed calls of the game call operations that take none. The
// released browser build runs neither runner nor checks, and its tables leave out the
// operations that take arguments, and with them every argument conversion.
#if defined(NDEBUG) && defined(__EMSCRIPTEN__)
#define TRACERY_OP_ARGUMENTS 0
#else
#define TRACERY_OP_ARGUMENTS 1
#endif

namespace tracery::platform {

class Component;
template <class D>
class ComponentOf;
class GameObject;
class RefCensus;

// Public fields are scene settings, shown in dumps and read by scripts; private ones are
// walked only by the engine (cloning remaps their references too).
enum class Access { Public, Private };

// Raised when an operation is called with arguments it cannot take.
struct CallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a field holds, which says how its address is read: one kind per value a field can
// carry, and Computed for a field read through a getter.
enum class FieldKind : std::uint8_t { Int, Float, Bool, String, Vector, Colour, Ref, RefList, Computed };

// A class's identity without RTTI (the browser build has none): the address of one variable
// per class.
using ClassKey = const void*;
template <class T>
inline constexpr char classKeyOf = 0;
template <class T>
constexpr ClassKey classKey() {
  return &classKeyOf<std::remove_cv_t<T>>;
}

// A member pointer (data or function) or a function pointer, kept by value in a table entry.
// Wide enough for a member function pointer, the widest of them: two words.
struct MemberSlot {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};

  // A slot holding `p`.
  template <class P>
  static MemberSlot of(P p) {
    static_assert(sizeof(P) <= sizeof(bytes) && std::is_trivially_copyable_v<P>, "a pointer that does not fit a slot");
    MemberSlot slot;
    std::memcpy(slot.bytes, &p, sizeof p);
    return slot;
  }
  // The pointer the slot holds, which must be of type P (inlined: a thunk reads its own).
  template <class P>
  [[gnu::always_inline]] P as() const {
    P p;
    std::memcpy(&p, bytes, sizeof p);
    return p;
  }
  // The slot holding two words, as MemberWords gives them.
  static MemberSlot ofWords(std::uintptr_t w0, std::uintptr_t w1) {
    MemberSlot slot;
    std::memcpy(slot.bytes, &w0, sizeof w0);
    std::memcpy(slot.bytes + sizeof w0, &w1, sizeof w1);
    return slot;
  }
};

// A member pointer as the two plain words a slot holds: the table entries a class describes
// pass these, which the compiler turns into constants at each call (a slot passed by value
// would be built in memory at every entry). A data member pointer is one word, the second 0.
struct MemberWords {
  std::uintptr_t w0 = 0, w1 = 0;

  // The words of `p`; inlined, so that they fold to constants.
  template <class P>
  [[gnu::always_inline]] static MemberWords of(P p) {
    if constexpr (sizeof(P) == sizeof(std::uintptr_t)) {
      return {__builtin_bit_cast(std::uintptr_t, p), 0};
    } else {
      static_assert(sizeof(P) == sizeof(MemberWords), "a pointer that does not fit a slot");
      return __builtin_bit_cast(MemberWords, p);
    }
  }
};

// What walking the reference fields calls for each handle.
using HandleVisitor = FunctionRef<void(Handle&)>;

// One field of a class's table.
struct FieldInfo {
  // The name the class gave (a literal in its `describe`, which lives as long as the table).
  std::string_view name;
  Access access = Access::Public;
  FieldKind kind = FieldKind::Int;
  // The member pointer, or the getter of a computed field.
  MemberSlot member;
  // A member field's address in `component` (an instance of the described class); for a
  // reference kind, also calls `visit` (when given) on each handle the member holds.
  void* (*at)(Component& component, const MemberSlot& member, const HandleVisitor* visit) = nullptr;
  // A computed field's value in `component`.
  Value (*compute)(const Component& component, const MemberSlot& getter) = nullptr;

  // The field's value in `component` (an instance of the described class).
  Value read(const Component& component) const;
  // Calls `visit` on each handle the field holds in `component`: one for a reference, one per
  // item for a list of references, none for a field that holds no reference.
  void eachRef(Component& component, HandleVisitor visit) const;
};

// One operation of a class's table.
struct OperationInfo {
  // The name the class gave (a literal, like a field's).
  std::string_view name;
  // How many arguments it takes.
  std::size_t arity = 0;
  // The member function pointer.
  MemberSlot function;
  // Converts `args` (already checked to be `arity` many) and calls the function on `component`.
  Value (*invoke)(Component* component, const MemberSlot& function, const std::vector<Value>& args) = nullptr;

  // Calls the operation on `component` (an instance of the described class) with `args`;
  // throws CallError when they are too few, too many or cannot convert.
  Value call(Component* component, const std::vector<Value>& args) const;
};

// A manager's static accessor: null for a class that has none.
struct Accessor {
  MemberSlot function;
  Component* (*invoke)(const MemberSlot& function) = nullptr;

  // Whether the class has one.
  explicit operator bool() const { return invoke != nullptr; }
  // The instance (the accessor creates it when none is alive).
  Component* operator()() const { return invoke(function); }
};

struct TypeInfo {
  std::string name;
  // The fields, in the order the class lists them.
  std::vector<FieldInfo> fields;
  // The operations, sorted by name.
  std::vector<OperationInfo> operations;
  // The class's static accessor, for managers (creates the instance when none is alive).
  Accessor accessor;
  // A new default instance (checks over every class use it); null without a default constructor
  // and in the browser build.
  std::unique_ptr<Component> (*make)() = nullptr;
  // The size of an instance in bytes.
  std::size_t size = 0;
  // The class's key, and the key of the class it derives from below Component (its `Base`;
  // null for a class made on ComponentOf): what Component::isA compares.
  ClassKey key = nullptr;
  ClassKey baseKey = nullptr;

  // The field named `name`, or null.
  const FieldInfo* field(std::string_view name) const;
  // The operation named `name`, or null.
  const OperationInfo* operation(std::string_view name) const;
  // Calls `visit` on every handle the reference fields of `component` hold, in table order.
  void forEachRef(Component& component, HandleVisitor visit) const;
  // The Refs that `census` saw copied while `copy` was made which none of the table's
  // reference fields reaches in it: each is a Ref member missing from the table.
  std::vector<const Handle*> unlistedRefs(Component& copy, const RefCensus& census) const;

  // The type information of class T, described on first use.
  template <class T>
  static const TypeInfo& of();
#ifndef __EMSCRIPTEN__
  // A registered class by name, or null. Only the runner and the checks look classes up by
  // name, so the browser build keeps no registry.
  static const TypeInfo* find(std::string_view name);
  // Every registered class.
  static const std::map<std::string, const TypeInfo*, std::less<>>& all();
#endif

 private:
  template <class>
  friend class TypeBuilder;
  // Starts a new, empty table (it lives for the process, like the class itself): the one the
  // entries of a `describe` go to until finish(). One table is described at a time.
  static void begin(std::string_view name, std::size_t size, std::unique_ptr<Component> (*make)(), ClassKey key,
                    ClassKey baseKey);
  // Ends the table begun last, registers it by name (natively) and gives it.
  static const TypeInfo* finish();
  // The table `slot` caches, built by `build` on first use. Out of line, so that no class
  // carries a guard of its own.
  static const TypeInfo& cached(const TypeInfo*& slot, const TypeInfo* (*build)());
  // Class T's table, described.
  template <class T>
  static const TypeInfo* build();
  // The entries of the table being described. Their arguments are plain words and constants
  // (the access and kind of a field in one, see fieldTag) so that each entry is one short call.
  // Appends a member field (the member pointer in one word); a second field of one name is a
  // programmer error.
  static void addField(const char* name, unsigned tag, std::uintptr_t member,
                       void* (*at)(Component&, const MemberSlot&, const HandleVisitor*));
  // Appends a computed field (the getter in two words, both 0 for a function object).
  static void addComputed(const char* name, unsigned tag, std::uintptr_t getter0, std::uintptr_t getter1,
                          Value (*compute)(const Component&, const MemberSlot&));
  // Inserts an operation in name order (the function in two words); a second operation of
  // one name is a programmer error.
  static void addOperation(const char* name, std::size_t arity, std::uintptr_t function0, std::uintptr_t function1,
                           Value (*invoke)(Component*, const MemberSlot&, const std::vector<Value>&));
  // Sets the static accessor (the function pointer as a word).
  static void setAccessor(std::uintptr_t function, Component* (*invoke)(const MemberSlot&));
};

// A field's access and kind as one constant: the kind in the low bits, 0x10 for private.
[[gnu::always_inline]] constexpr unsigned fieldTag(Access access, FieldKind kind) {
  return static_cast<unsigned>(kind) | (access == Access::Private ? 0x10u : 0u);
}

namespace detail {

template <class>
inline constexpr bool isRef = false;
template <class T>
inline constexpr bool isRef<Ref<T>> = true;
template <class>
inline constexpr bool isRefList = false;
template <class T>
inline constexpr bool isRefList<std::vector<Ref<T>>> = true;

// Argument conversions, one function each (out of line: every operation's call thunk shares
// them); each throws CallError when it cannot.
// An object: a handle (of an object, or of a component, meaning its object), or the name or
// path of an active object.
GameObject* objectArgument(const Value& v);
// A component of the class `type` names or of one derived from it (`typeName` for messages):
// a handle of one, or an object (as above) that carries one.
Component* componentArgument(const Value& v, std::string_view typeName, ClassKey type);
// An integer.
int intArgument(const Value& v);
// A number: a float, or an integer.
float floatArgument(const Value& v);
// true or false.
bool boolArgument(const Value& v);
// A string.
const std::string& stringArgument(const Value& v);
// A vector: one, or its text "x y z".
Vec3 vectorArgument(const Value& v);
// A colour: one, a colour's name (nameColor), or its text "r g b a".
Color colorArgument(const Value& v);

template <class A>
std::remove_cvref_t<A> fromValue(const Value& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>) {
    return intArgument(v);
  } else if constexpr (std::is_same_v<D, float>) {
    return floatArgument(v);
  } else if constexpr (std::is_same_v<D, bool>) {
    return boolArgument(v);
  } else if constexpr (std::is_same_v<D, std::string>) {
    return stringArgument(v);
  } else if constexpr (std::is_same_v<D, Vec3>) {
    return vectorArgument(v);
  } else if constexpr (std::is_same_v<D, Color>) {
    return colorArgument(v);
  } else if constexpr (std::is_same_v<D, GameObject*>) {
    return objectArgument(v);
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
    using C = std::remove_pointer_t<D>;
    return static_cast<D>(componentArgument(v, C::typeName, classKey<C>()));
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


template <class M>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<M, int>) return FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<M, Vec3>) return FieldKind::Vector;
  else if constexpr (std::is_same_v<M, Color>) return FieldKind::Colour;
  else if constexpr (isRef<M>) return FieldKind::Ref;
  else if constexpr (isRefList<M>) return FieldKind::RefList;
  else static_assert(sizeof(M) == 0, "unsupported field type");
}

// The address of member `M Component::*` (in `member`: a described class's member, as a
// member of its Component base) of `c`, visiting its handles for a reference. One function per
// member type, which every class shares.
template <class M>
void* memberAt(Component& c, const MemberSlot& member, const HandleVisitor* visit) {
  M& m = c.*member.as<M Component::*>();
  if constexpr (isRef<M>) {
    if (visit) (*visit)(m.handleRef());
  } else if constexpr (isRefList<M>) {
    if (visit) {
      for (auto& ref : m) (*visit)(ref.handleRef());
    }
  }
  return &m;
}

// The value a getter `G` (in `getter`, or G itself when it holds no state) gives for `c`.
template <class T, class G>
Value computed(const Component& c, const MemberSlot& getter) {
  const T& self = static_cast<const T&>(c);
  if constexpr (std::is_member_function_pointer_v<G>) return toValue((self.*getter.as<G>())());
  else return toValue(G{}(self));
}

// Calls the member function `P` (in `function`: a described class's operation, as a member of
// its Component base) of `c` with `args` converted to A..., and gives the result as a Value:
// one function per signature, which every class shares, `Seq` numbering the arguments.
template <class P, class R, class Seq, class... A>
struct MemberCall;
template <class P, class R, std::size_t... I, class... A>
struct MemberCall<P, R, std::index_sequence<I...>, A...> {
  static Value call(Component* c, const MemberSlot& function, const std::vector<Value>& args) {
    const P fn = function.as<P>();
    if constexpr (std::is_void_v<R>) {
      (c->*fn)(fromValue<A>(args[I])...);
      return {};
    } else {
      return toValue((c->*fn)(fromValue<A>(args[I])...));
    }
  }
};
template <class P, class R, class... A>
inline constexpr auto callMember = &MemberCall<P, R, std::index_sequence_for<A...>, A...>::call;

// Calls the static accessor `R (*)()` in `function`.
template <class R>
Component* callAccessor(const MemberSlot& function) {
  if constexpr (std::is_pointer_v<R>) return function.as<R (*)()>()();
  else return &function.as<R (*)()>()();
}

}  // namespace detail

// Fills a class's table: `t.field("name", &T::member)`, `t.op("Name", &T::Name)`,
// `t.accessor(&T::Instance)`. Members of a base class are described the same way. Each entry
// is plain data: the member pointer, converted to a member of the Component base (the class's
// own member still, reached through any instance of it), in a slot, and one small function per
// member type or signature that uses it, shared by every class.
template <class T>
class TypeBuilder {
 public:
  // Fills the table being described (TypeInfo::build begins and finishes it).
  TypeBuilder() = default;
  TypeBuilder(const TypeBuilder&) = delete;

  // A field by member pointer: an int, float, bool, string, Vec3, Color, Ref or vector of Refs.
  template <class M, class C>
    requires(std::is_base_of_v<C, T> && std::is_member_object_pointer_v<M C::*>)
  [[gnu::always_inline]] TypeBuilder& field(const char* name, M C::*member, Access access = Access::Public) {
    const MemberWords own = MemberWords::of(static_cast<M Component::*>(static_cast<M T::*>(member)));
    TypeInfo::addField(name, fieldTag(access, detail::kindOf<M>()), own.w0, &detail::memberAt<M>);
    return *this;
  }

  // A field read through `getter` (a const member function, or a function of const T& that
  // holds no state), for a value that no plain member holds. Read-only, and never a
  // reference: cloning could not remap one.
  template <class F>
    requires(std::is_invocable_v<F, const T&> && !std::is_member_object_pointer_v<F>)
  TypeBuilder& field(const char* name, F getter, Access access = Access::Public) {
    using R = std::remove_cvref_t<std::invoke_result_t<F, const T&>>;
    static_assert(!detail::isRef<R> && !detail::isRefList<R>, "a reference field must be a member");
    MemberWords words;
    if constexpr (std::is_member_function_pointer_v<F>) {
      words = MemberWords::of(getter);
    } else {
      static_assert(std::is_empty_v<F> && std::is_default_constructible_v<F>, "a getter must not capture");
    }
    TypeInfo::addComputed(name, fieldTag(access, FieldKind::Computed), words.w0, words.w1, &detail::computed<T, F>);
    return *this;
  }

  // An operation: a member function (const or not) whose arguments and result are values a
  // call by name can carry.
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  [[gnu::always_inline]] TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
    return addOp<R (Component::*)(A...), R, A...>(name, static_cast<R (T::*)(A...)>(fn));
  }
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  [[gnu::always_inline]] TypeBuilder& op(const char* name, R (C::*fn)(A...) const) {
    return addOp<R (Component::*)(A...) const, R, A...>(name, static_cast<R (T::*)(A...) const>(fn));
  }

  // The static accessor of a manager.
  template <class R>
  TypeBuilder& accessor(R (*fn)()) {
    TypeInfo::setAccessor(MemberWords::of(fn).w0, &detail::callAccessor<R>);
    return *this;
  }

 private:
  // Adds operation `fn` of T, as `P` (a member function of the Component base).
  template <class P, class R, class... A, class F>
  [[gnu::always_inline]] TypeBuilder& addOp(const char* name, F fn) {
#if !TRACERY_OP_ARGUMENTS
    if constexpr (sizeof...(A) > 0) {
      // Not listed: nothing in this build could call it.
      (void)name;
      return *this;
    }
#endif
    const MemberWords words = MemberWords::of(static_cast<P>(fn));
    TypeInfo::addOperation(name, sizeof...(A), words.w0, words.w1, detail::callMember<P, R, A...>);
    return *this;
  }
};

template <class T>
const TypeInfo& TypeInfo::of() {
  static const TypeInfo* info = nullptr;
  return cached(info, &build<T>);
}

template <class T>
const TypeInfo* TypeInfo::build() {
  std::unique_ptr<Component> (*maker)() = nullptr;
#ifndef __EMSCRIPTEN__
  // Only the checks over every class make instances this way; the browser runs none of them
  // and carries no makers.
  if constexpr (std::is_default_constructible_v<T>) {
    maker = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
#endif
  // A class not made on ComponentOf derives from a component of its own kind, which it names,
  // or componentCast to that base would miss it.
  static_assert(std::is_base_of_v<ComponentOf<T>, T> || requires { typename T::Base; },
                "a component class not made on ComponentOf names its Base");
  ClassKey baseKey = nullptr;
  if constexpr (requires { typename T::Base; }) {
    static_assert(std::is_base_of_v<typename T::Base, T> && !requires { typename T::Base::Base; },
                  "a described class's Base derives from Component directly");
    baseKey = classKey<typename T::Base>();
  }
  begin(T::typeName, sizeof(T), maker, classKey<T>(), baseKey);
  if constexpr (requires(TypeBuilder<T>& b) { T::describe(b); }) {
    TypeBuilder<T> builder;
    T::describe(builder);
  }
  return finish();
}

}  // namespace tracery::platform
