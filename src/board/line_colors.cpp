#include "board/line_colors.h"

#include "platform/value.h"

namespace tracery {

std::string lineColorName(platform::Color c) {
  if (colorsEqual(c, kLineRed)) return "red";
  if (colorsEqual(c, kLineCyan)) return "cyan";
  if (colorsEqual(c, kLineYellow)) return "yellow";
  if (colorsEqual(c, kLineNone)) return "none";
  using platform::floatText;
  return floatText(c.r) + " " + floatText(c.g) + " " + floatText(c.b) + " " + floatText(c.a);
}

bool lineColorByName(const std::string& name, platform::Color& out) {
  if (name == "red") out = kLineRed;
  else if (name == "cyan") out = kLineCyan;
  else if (name == "yellow") out = kLineYellow;
  else if (name == "none") out = kLineNone;
  else return false;
  return true;
}

}  // namespace tracery
