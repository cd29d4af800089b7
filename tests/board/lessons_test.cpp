// The lessons through the input path: level 1's hand that shows how to drag, and the cards of
// the new line kinds, which hold every press and the clock until a tap puts them away.

#include "board/intro_card.h"
#include "board_fixture.h"
#include "platform/line_renderer.h"
#include "platform/text_label.h"

namespace tracery::testing {
namespace {

using platform::Vec3;

bool shown(Board& board, const char* name) { return board.world().find(name) != nullptr; }

TEST(DemoHand, ShowsAfterTwoQuietSecondsTracesTheStrokeAndGoesAtTheFirstPress) {
  Board board(0);
  board.hw.wait(1.9);
  EXPECT_FALSE(shown(board, "demoHand"));
  board.hw.wait(0.2);
  ASSERT_TRUE(shown(board, "demoHand"));
  platform::GameObject& hand = *board.world().find("demoHand");
  // It starts on the stroke's first point (level 1 starts anywhere: the solver's first, 0)
  // and moves on towards the next.
  const Vec3 p0 = board.point(0).transform().position();
  EXPECT_LT(std::hypot(hand.transform().position().x - p0.x, hand.transform().position().y - p0.y), 0.2f);
  const Vec3 before = hand.transform().position();
  board.hw.wait(0.5);
  EXPECT_NE(hand.transform().position().x, before.x);
  // A press where the hand is goes to what lies under it, never to the hand.
  board.pressAt(board.screenOf(hand.transform().position()));
  EXPECT_NE(board.world().input().pressedObject(), &hand);
  board.release();
  EXPECT_FALSE(shown(board, "demoHand"));
  board.hw.wait(5);
  EXPECT_FALSE(shown(board, "demoHand"));
}

TEST(DemoHand, OnlyOnLevel1UntilItIsPassed) {
  {
    Board board(1);
    board.hw.wait(3);
    EXPECT_FALSE(shown(board, "demoHand"));
  }
  Board board(0);
  board.hw.prefs().setInt("StateLevel1", 2);
  board.tap("Replay");  // the level again, now passed
  board.hw.wait(3);
  EXPECT_FALSE(shown(board, "demoHand"));
}

// The first visit of each level that brings in a kind of line shows its card; a press does
// not reach the board and the clock stands until a tap puts it away, and it never comes back.
TEST(IntroCards, HoldTheBoardAndTheClockUntilATapAndComeOnce) {
  for (const IntroLesson& lesson : IntroCard::lessons()) {
    SCOPED_TRACE(lesson.key);
    Board board(lesson.level, {480, 800}, Board::Lessons::Give);
    ASSERT_TRUE(shown(board, "introCard"));
    EXPECT_EQ(board.world().find("introCard/sentence1")->getComponent<platform::TextLabel>()->text, lesson.line1);
    board.hw.wait(1.5);
    EXPECT_EQ(board.world().find("GameClock/textTime")->getComponent<platform::TextLabel>()->text, "00 : 00");
    board.press(0);
    EXPECT_EQ(board.start(), -1) << "the press went to the card";
    EXPECT_EQ(board.point(0).getComponent<platform::CircleCollider2D>()->radius, 0.3f);
    board.release();
    EXPECT_FALSE(shown(board, "introCard"));
    EXPECT_EQ(board.hw.prefs().getInt(lesson.key, 0), 1);
    board.hw.wait(1.1);
    EXPECT_EQ(board.world().find("GameClock/textTime")->getComponent<platform::TextLabel>()->text, "00 : 01");
    board.press(0);
    EXPECT_EQ(board.start(), 0);
    board.release();
    board.tap("Replay");
    EXPECT_FALSE(shown(board, "introCard"));
  }
  Board other(1, {480, 800}, Board::Lessons::Give);
  EXPECT_FALSE(shown(other, "introCard"));
}

// The example plays the kind's passes: a double line goes red, cyan, yellow; a one-way line
// refuses the way against its arrow; a one-way double line takes two passes along it.
TEST(IntroCards, TheExamplePassesAlongItsLine) {
  struct Case {
    int level;
    const char* colours[3];  // at 0.5 s, 1.5 s and 2.5 s
    bool arrow;
  };
  const Case cases[]{
      {18, {"red", "cyan", "yellow"}, false},
      {40, {"cyan", "cyan", "yellow"}, true},
      {60, {"red", "cyan", "yellow"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Board board(c.level, {480, 800}, Board::Lessons::Give);
    EXPECT_EQ(shown(board, "introCard/exampleArrow"), c.arrow);
    const auto* line = board.world().find("introCard/exampleLine")->getComponent<platform::LineRenderer>();
    float last = 0;
    for (int k = 0; k < 3; ++k) {
      board.hw.wait(k == 0 ? 0.5 : 1.0);
      EXPECT_EQ(lineColorName(line->startColor), c.colours[k]) << k;
      const float x = board.world().find("introCard/exampleTip")->transform().position().x;
      if (k > 0) {
        EXPECT_NE(x, last);
      }
      last = x;
    }
  }
}

}  // namespace
}  // namespace tracery::testing
