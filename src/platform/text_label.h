#pragma once
// A text drawn at the object's position: font size in design units, aligned.

#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/math.h"

namespace tracery::platform {

class TextLabel final : public ComponentOf<TextLabel> {
 public:
  static constexpr std::string_view typeName = "TextLabel";
  static void describe(TypeBuilder<TextLabel>& t) {
    t.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("sortingOrder", &TextLabel::sortingOrder)
        .field("bold", &TextLabel::bold);
  }

  std::string text;
  int fontSize = 24;  // design units (100 to one world unit)
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  int sortingOrder = 10;
  bool bold = false;
};

}  // namespace tracery::platform
