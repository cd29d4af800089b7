#pragma once
// The three colours a line goes through and the approximate colour equality the traversal
// rules compare them with.

#include <string>

#include "platform/math.h"

namespace tracery {

// Two passes still needed.
inline constexpr platform::Color kLineRed{1.0f, 0.0f, 0.0f, 1.0f};
// One pass still needed.
inline constexpr platform::Color kLineCyan{0.0f, 1.0f, 1.0f, 1.0f};
// Done: no pass left.
inline constexpr platform::Color kLineYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
// A line that was never set up (an unknown kind) keeps this all-zero colour.
inline constexpr platform::Color kLineNone{0.0f, 0.0f, 0.0f, 0.0f};

// Equal when the sum of the squared component differences, in single precision, is below
// 1e-10 (as a float, 9.99999944e-11): small rounding in stored colours must not change a
// line's state.
constexpr bool colorsEqual(platform::Color a, platform::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

// The exact negation of colorsEqual.
constexpr bool colorsDiffer(platform::Color a, platform::Color b) { return !colorsEqual(a, b); }

// The four colours by name, as scripts and calls by name write them.
struct NamedLineColor {
  const char* name;
  platform::Color color;
};
inline constexpr NamedLineColor kLineColorNames[] = {
    {"red", kLineRed}, {"cyan", kLineCyan}, {"yellow", kLineYellow}, {"none", kLineNone}};

// "red", "cyan", "yellow" or "none" for a colour equal to one of them, else "r g b a".
std::string lineColorName(platform::Color c);

// The colour named "red", "cyan", "yellow" or "none"; false for any other name.
bool lineColorByName(const std::string& name, platform::Color& out);

}  // namespace tracery
