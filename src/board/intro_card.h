#pragma once
// The first time a level brings in a new kind of line (levels 19, 41 and 61), a card over the
// board shows it in a short animated example with one sentence. A tap anywhere puts the card
// away for good (its preference key is stored as 1). While it shows, presses do not reach the
// board (the card is modal) and the level clock stands still.

#include <span>
#include <string_view>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/ref.h"
#include "platform/text_label.h"

namespace tracery {

// One lesson: the level (index) that first has the line kind, its preference key, the kind
// the example shows and the two lines of its sentence.
struct IntroLesson {
  int level;
  const char* key;
  int kind;
  const char* line1;
  const char* line2;
};

class IntroCard final : public platform::ComponentOf<IntroCard> {
 public:
  static constexpr std::string_view typeName = "IntroCard";
  static void describe(platform::TypeBuilder<IntroCard>& t);

  // Every lesson, and the lesson of a level (null for none).
  static std::span<const IntroLesson> lessons();
  static const IntroLesson* lessonFor(int level);

  // Shows the card when the level has a lesson not yet dismissed, and stops the clock.
  void start() override;
  // Plays the example.
  void update() override;
  // Every frame while the card shows (its example moves).
  double secondsUntilDue() const override { return lesson ? 0 : platform::kNeverDue; }
  // The card's tap: stores the lesson's key as 1, starts the clock, puts the card away.
  void DismissIntro();

  platform::Ref<platform::GameObject> card;           // the card (a modal, full-frame button)
  platform::Ref<platform::TextLabel> sentence1;       // the sentence's two lines
  platform::Ref<platform::TextLabel> sentence2;
  platform::Ref<platform::LineRenderer> exampleLine;  // the example: a line between two points,
  platform::Ref<platform::GameObject> exampleArrow;   // its arrow (the one-way kinds),
  platform::Ref<platform::GameObject> exampleTip;     // and a tip that passes along it

 private:
  const IntroLesson* lesson = nullptr;
  double shownAt = 0;
};

}  // namespace tracery
