#pragma once
// The level scene's help state, on the object "StrokeHelp": what went wrong in this attempt at
// the level and what help it has had. The records read it when the level is finished: a level
// finished with no hint shown and no wrong move earns its star.

#include <string_view>

#include "platform/component.h"

namespace tracery {

class StrokeHelp final : public platform::ComponentOf<StrokeHelp> {
 public:
  static constexpr std::string_view typeName = "StrokeHelp";
  static void describe(platform::TypeBuilder<StrokeHelp>& t) {
    t.field("stuck", &StrokeHelp::stuck)
        .field("wrongMoves", &StrokeHelp::wrongMoves)
        .field("hintFrom", &StrokeHelp::hintFrom)
        .field("hintTo", &StrokeHelp::hintTo)
        .field("hintsShown", &StrokeHelp::hintsShown);
  }

  bool stuck = false;   // no stroke from the start point can finish the level any more
  int wrongMoves = 0;   // contacts that advanced no line, this attempt
  int hintFrom = -1;    // the last hint's point indices, -1 for none
  int hintTo = -1;
  int hintsShown = 0;   // hints shown, this attempt
};

}  // namespace tracery
