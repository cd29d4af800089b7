/*
 * Turns a line colour into its table name and back; a colour is matched with the tolerant
 * colorsEqual, a name only exactly, case included.
 */
#include "board/line_colors.h"

#include "platform/value.h"

namespace tracery {

std::string lineColorName(platform::Color c) {
  for (const NamedLineColor& named : kLineColorNames) {
    if (colorsEqual(c, named.color)) return named.name;
  }
  return platform::toText(platform::Value(c));
}

bool lineColorByName(const std::string& name, platform::Color& out) {
  for (const NamedLineColor& named : kLineColorNames) {
    if (name == named.name) {
      out = named.color;
      return true;
    }
  }
  return false;
}

}  // namespace tracery
