#pragma once
// A dynamically typed value: arguments and results of operations called by name.

#include <string>
#include <variant>

#include "platform/handle.h"

namespace tracery::platform {

// Nothing, an integer, a float, a boolean, a string, or an engine object.
using Value = std::variant<std::monostate, int, float, bool, std::string, Handle>;

// The value as text: integers in decimal, floats as the shortest text that reads back
// exactly, booleans true/false, objects by name ("null" when dead).
std::string toText(const Value& value);

// Shortest decimal text that reads back to exactly `f`.
std::string floatText(float f);

}  // namespace tracery::platform
