#pragma once
// A dynamically typed value: a field read from a class's table, an argument or result of an
// operation called by name.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace tracery::platform {

// Nothing, an integer, a float, a boolean, a string, a vector, a colour, an engine object
// (a reference reads as its handle), or a list of engine objects.
using Value = std::variant<std::monostate, int, float, bool, std::string, Vec3, Color, Handle, std::vector<Handle>>;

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
