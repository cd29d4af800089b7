#pragma once
// Share codes: a figure as a short, URL-safe text that travels in a link (#f=CODE).
//
// A code is written in the URL-safe base64 alphabet (A-Z a-z 0-9 - _), six bits a character,
// most significant bit first. The first character is the version (1). Then:
//   step    2 bits   the coordinates' unit: 0 -> 1, 1 -> 5, 2 -> 20, 3 -> 40 design units,
//                    always the largest that divides every coordinate
//   points  5 bits   how many (0 to 30)
//   lines   6 bits   how many (0 to 40)
//   each point       x / step - ceil(30 / step) and y / step - ceil(110 / step), each in the
//                    fewest bits that hold the frame's range at that step (9 and 10 bits at
//                    step 1, 4 and 4 at step 40)
//   each line        a and b in the fewest bits that hold point indices, the kind - 1 in 2
//   padding          zero bits up to the last character
// A figure of 30 points and 40 lines takes at most 179 characters. Every code the decoder
// accepts is the one the encoder writes for the figure it gives: codes round-trip exactly.

#include <optional>
#include <string>
#include <string_view>

#include "figures/design_level.h"

namespace tracery {

inline constexpr int kShareCodeVersion = 1;
// The longest text the decoder looks at.
inline constexpr std::size_t kMaxShareCodeLength = 200;

// What the decoder asks of a figure beyond its form.
enum class CodeCheck {
  rules,     // a figure to play: it obeys the catalogue's seven rules (it can be finished)
  structure  // a draft of the editor's: well formed (indices, kinds, the frame), nothing more
};

// A decoded code: the figure, or why the code is refused (one line of plain words).
struct DecodedFigure {
  std::optional<DesignLevel> level;
  std::string problem;
};

// The code of a figure; empty when it cannot be written (more than 30 points or 40 lines, a
// point outside 30..440 x 110..680, a line that does not join two points of the figure, a
// kind outside 1..4).
std::string encodeFigure(const DesignLevel& level);

// Reads a code. Anything malformed is refused with a clear message and no figure: a wrong
// version, a character outside the alphabet, counts or indices out of range, a code not
// written as the encoder writes it, and with CodeCheck::rules a figure that breaks a rule.
DecodedFigure decodeFigure(std::string_view code, CodeCheck check = CodeCheck::rules);

}  // namespace tracery
