#pragma once
// A dynamically typed value: a field read from a class's table, an argument or result of an
// operation called by name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assert.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace tracery::platform {

// Nothing, an integer, a float, a boolean, a string, a vector, a colour, an engine object
// (a reference reads as its handle), or a list of engine objects. A tag beside plain members
// rather than a std::variant: copying, moving and destroying one is the members' own code
// (a string and a list, empty unless they hold the value), with no table of cases per
// operation and alternative.
class Value {
 public:
  enum class Kind : std::uint8_t { None, Int, Float, Bool, String, Vector, Colour, Object, ObjectList };

  // Nothing.
  Value() = default;
  // The values a field, an argument or a result may hold (each converts implicitly).
  Value(int i) : kind_(Kind::Int) { scalar_.i = i; }
  Value(float f) : kind_(Kind::Float) { scalar_.f = f; }
  Value(bool b) : kind_(Kind::Bool) { scalar_.b = b; }
  Value(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
  Value(const char* s) : Value(std::string(s)) {}
  Value(Vec3 v) : kind_(Kind::Vector) { scalar_.v = v; }
  Value(Color c) : kind_(Kind::Colour) { scalar_.c = c; }
  Value(Handle h) : kind_(Kind::Object) { scalar_.h = h; }
  Value(std::vector<Handle> list) : kind_(Kind::ObjectList), list_(std::move(list)) {}

  // What the value holds.
  Kind kind() const { return kind_; }
  // Whether it holds nothing.
  bool empty() const { return kind_ == Kind::None; }
  // Whether it holds a T (one of the types it is built from).
  template <class T>
  bool is() const {
    return kind_ == kindOf<T>();
  }
  // The T it holds, or null when it holds something else.
  template <class T>
  const T* getIf() const {
    if (kind_ != kindOf<T>()) return nullptr;
    if constexpr (std::is_same_v<T, int>) return &scalar_.i;
    else if constexpr (std::is_same_v<T, float>) return &scalar_.f;
    else if constexpr (std::is_same_v<T, bool>) return &scalar_.b;
    else if constexpr (std::is_same_v<T, std::string>) return &text_;
    else if constexpr (std::is_same_v<T, Vec3>) return &scalar_.v;
    else if constexpr (std::is_same_v<T, Color>) return &scalar_.c;
    else if constexpr (std::is_same_v<T, Handle>) return &scalar_.h;
    else return &list_;
  }
  // The T it holds; holding anything else is a programmer error.
  template <class T>
  const T& get() const {
    const T* p = getIf<T>();
    TRACERY_ASSERT(p, "a value read as a type it does not hold");
    return *p;
  }

 private:
  template <class T>
  static constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, int>) return Kind::Int;
    else if constexpr (std::is_same_v<T, float>) return Kind::Float;
    else if constexpr (std::is_same_v<T, bool>) return Kind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return Kind::String;
    else if constexpr (std::is_same_v<T, Vec3>) return Kind::Vector;
    else if constexpr (std::is_same_v<T, Color>) return Kind::Colour;
    else if constexpr (std::is_same_v<T, Handle>) return Kind::Object;
    else if constexpr (std::is_same_v<T, std::vector<Handle>>) return Kind::ObjectList;
    else static_assert(sizeof(T) == 0, "a Value holds no such type");
  }

  Kind kind_ = Kind::None;
  union Scalar {
    Scalar() : i(0) {}
    int i;
    float f;
    bool b;
    Vec3 v;
    Color c;
    Handle h;
  } scalar_;
  std::string text_;
  std::vector<Handle> list_;
};

// The value as text: integers in decimal, floats as the shortest text that reads back
// exactly, booleans true/false, vectors and colours as their components separated by one
// blank, objects by name ("null" when dead), lists by their items separated by one blank.
std::string toText(const Value& value);

// Shortest decimal text that reads back to exactly `f`.
std::string floatText(float f);

// Reads `count` blank-separated finite numbers (the form toText writes a vector or a colour
// in); nothing unless the text holds exactly that many.
std::optional<std::vector<float>> numbersFromText(std::string_view text, std::size_t count);

// Names a colour, so that calls by name may write it as a word ("red"). The game names its
// own colours at start; a second colour of one name replaces the first.
void nameColor(const std::string& name, Color color);
// The colour named `name`, or nothing.
std::optional<Color> colorNamed(std::string_view name);
// The named colours' names, comma separated (for messages).
std::string colorNames();

}  // namespace tracery::platform
