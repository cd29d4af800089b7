// The stroke help through the input path: wrong moves counted and pulsed, the dead end found
// after the step that makes the level unfinishable, and the three kinds of hint.

#include "audio/sound_manager.h"
#include "board/stroke_help.h"
#include "board_fixture.h"
#include "platform/line_renderer.h"
#include "platform/text_label.h"

namespace tracery::testing {
namespace {

using platform::Vec3;

constexpr int kLevel1 = 0, kLevel2 = 1, kLevel41 = 40;

StrokeHelp& helpOf(Board& board) {
  return required(board.world().findObjectOfType<StrokeHelp>(), "the scene has no StrokeHelp");
}

bool shown(Board& board, const char* name) {
  platform::GameObject* o = board.world().find(name);
  return o != nullptr;
}

// A wrong move is a contact with a point other than the start point, once one is chosen,
// that advances no line. It pulses red where it happened (for a moment) and buzzes while
// effects are on; the touch sound plays as always.
TEST(StrokeHelpWrongMoves, CountedPulsedAndBuzzed) {
  struct Case {
    const char* what;
    int level;
    std::vector<int> stroke;
    int wrong;
  };
  const Case cases[]{
      {"against the arrow", kLevel41, {0, 1}, 1},
      {"to a point joined by no line", kLevel2, {1, 3}, 1},
      {"back along a done line", kLevel1, {0, 1, 0}, 1},
      {"right moves only", kLevel1, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(c.level);
    board.press(c.stroke[0]);
    for (std::size_t k = 1; k < c.stroke.size(); ++k) board.moveTo(c.stroke[k]);
    EXPECT_EQ(helpOf(board).wrongMoves, c.wrong);
    EXPECT_EQ(board.played("touch"), static_cast<int>(c.stroke.size()));
    EXPECT_EQ(board.hw.vibrator().buzzes.size(), static_cast<std::size_t>(c.wrong));
    EXPECT_EQ(shown(board, "wrongPulse"), c.wrong > 0);
    if (c.wrong > 0) {
      ASSERT_TRUE(shown(board, "wrongPulse"));
      const Vec3 at = board.world().find("wrongPulse")->transform().position();
      const Vec3 p = board.point(c.stroke.back()).transform().position();
      EXPECT_NEAR(at.x, p.x, 1e-5f);
      EXPECT_NEAR(at.y, p.y, 1e-5f);
      board.hw.wait(StrokeHelp::kWrongPulseSeconds);
      EXPECT_FALSE(shown(board, "wrongPulse"));
    }
  }
}

TEST(StrokeHelpWrongMoves, NoBuzzWithEffectsOffAndNoneBeforeAStart) {
  Board board(kLevel41);
  board.hw.prefs().setInt("Sound", -1);
  SoundManager::Instance().updateAudioState();
  board.press(0);
  board.moveTo(1);
  EXPECT_EQ(helpOf(board).wrongMoves, 1);
  EXPECT_TRUE(board.hw.vibrator().buzzes.empty());

  // Before a start point is chosen no contact is a move at all.
  Board fresh(kLevel1);
  fresh.tip().isActive = true;  // presses choose no start point
  fresh.press(0);
  fresh.moveTo(1);
  EXPECT_EQ(helpOf(fresh).wrongMoves, 0);
}

// Level 2 (a square with one diagonal) starts only at 0 or 2: a stroke begun at 1 is at a dead
// end after its first step, and stays there whatever follows, until Replay.
TEST(StrokeHelpDeadEnd, FoundAfterTheStepThatStrandsTheLevelUntilReplay) {
  Board board(kLevel2);
  StrokeHelp& help = helpOf(board);
  board.press(1);
  EXPECT_FALSE(help.stuck) << "before the first step the start may still change";
  EXPECT_FALSE(shown(board, "deadEndMessage"));
  board.moveTo(2);
  ASSERT_EQ(board.controller().completeLineCount, 1);
  EXPECT_TRUE(help.stuck);
  EXPECT_TRUE(shown(board, "deadEndMessage"));
  EXPECT_EQ(board.world().find("deadEndMessage")->getComponent<platform::TextLabel>()->text,
            "No way through from here");
  EXPECT_TRUE(shown(board, "replayPulse"));
  board.moveTo(3);
  board.moveTo(0);
  EXPECT_TRUE(help.stuck);
  board.release();
  board.tap("Replay");
  StrokeHelp& again = helpOf(board);
  EXPECT_FALSE(again.stuck);
  EXPECT_FALSE(shown(board, "deadEndMessage"));
  EXPECT_FALSE(shown(board, "replayPulse"));
}

TEST(StrokeHelpDeadEnd, AFinishedLevelIsNoDeadEnd) {
  Board board(kLevel2);
  board.stroke({0, 1, 2, 3, 0, 2});
  EXPECT_EQ(board.controller().completeLineCount, 5);
  EXPECT_FALSE(helpOf(board).stuck);
}

// Hint, for where the stroke stands: a start point to choose (none chosen, or one the level
// cannot be finished from), the next line of a finishing stroke, or Replay at a dead end.
TEST(StrokeHelpHints, ShowWhatLeadsOnFromWhereTheStrokeStands) {
  {
    Board board(kLevel2);
    board.tap("Hint");
    StrokeHelp& help = helpOf(board);
    EXPECT_EQ(help.hintFrom, -1);
    EXPECT_EQ(help.hintTo, 0);
    EXPECT_EQ(help.hintsShown, 1);
    EXPECT_EQ(board.played("click"), 1);
    ASSERT_TRUE(shown(board, "startPulse"));
    const Vec3 ring = board.world().find("startPulse")->transform().position();
    EXPECT_NEAR(ring.x, board.point(0).transform().position().x, 1e-5f);
    // Choosing the start point spends the hint.
    board.press(0);
    EXPECT_FALSE(shown(board, "startPulse"));
  }
  {
    Board board(kLevel2);
    board.press(1);  // a start the level cannot be finished from
    board.release();
    board.tap("Hint");
    EXPECT_EQ(helpOf(board).hintFrom, -1);
    EXPECT_EQ(helpOf(board).hintTo, 0);
  }
  {
    Board board(kLevel2);
    board.press(0);
    board.moveTo(1);
    board.release();
    board.tap("Hint");
    StrokeHelp& help = helpOf(board);
    EXPECT_EQ(help.hintFrom, 1);
    EXPECT_EQ(help.hintTo, 2);
    ASSERT_TRUE(shown(board, "hintLine"));
    EXPECT_TRUE(shown(board, "hintChevron"));
    const auto* glow = board.world().find("hintLine")->getComponent<platform::LineRenderer>();
    EXPECT_NEAR(glow->getPosition(0).x, board.point(1).transform().position().x, 1e-5f);
    EXPECT_NEAR(glow->getPosition(1).y, board.point(2).transform().position().y, 1e-5f);
    // Following it: the step spends the hint.
    board.press(1);
    board.moveTo(2);
    EXPECT_EQ(board.controller().completeLineCount, 2);
    EXPECT_FALSE(shown(board, "hintLine"));
    EXPECT_FALSE(shown(board, "hintChevron"));
  }
  {
    Board board(kLevel2);
    board.press(1);
    board.moveTo(2);
    board.release();
    board.tap("Hint");
    StrokeHelp& help = helpOf(board);
    EXPECT_TRUE(help.stuck);
    EXPECT_EQ(help.hintFrom, -1);
    EXPECT_EQ(help.hintTo, -1);
    EXPECT_TRUE(shown(board, "replayPulse"));
    EXPECT_FALSE(shown(board, "hintLine"));
  }
}

}  // namespace
}  // namespace tracery::testing
