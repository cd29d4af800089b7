// Every level of the catalogue finished by hints alone, through the real input path: press
// Hint, follow what it shows (press the start point it rings; or press where the stroke stands
// and drag along the line it lights), and again, until the level is done.

#include "board/stroke_help.h"
#include "board_fixture.h"

namespace tracery::testing {
namespace {

TEST(HintWalk, EveryLevelIsFinishedByFollowingTheHints) {
  const int levels = static_cast<int>(Variables::Instance().arrLevels.size());
  ASSERT_EQ(levels, 120);
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    Board board(level);
    // At most one hint for the start and one for every step.
    const int most = 1 + 2 * board.lineCount();
    int hints = 0;
    while (board.tip().gameObject().activeSelf() && hints < most) {
      board.tap("Hint");
      ++hints;
      const StrokeHelp& help = required(board.world().findObjectOfType<StrokeHelp>(), "no StrokeHelp");
      ASSERT_FALSE(help.stuck);
      ASSERT_GE(help.hintTo, 0) << "a hint that shows nothing";
      if (help.hintFrom < 0) {
        board.press(help.hintTo);
        board.release();
        ASSERT_EQ(board.start(), help.hintTo);
        continue;
      }
      const int steps = board.controller().completeLineCount;
      board.press(help.hintFrom);
      board.moveTo(help.hintTo);
      board.release();
      ASSERT_EQ(board.controller().completeLineCount, steps + 1) << "from " << help.hintFrom << " to " << help.hintTo;
      EXPECT_EQ(help.wrongMoves, 0);
    }
    EXPECT_EQ(board.hw.prefs().getInt("StateLevel" + std::to_string(level + 1), 0), 2);
    EXPECT_FALSE(board.tip().gameObject().activeSelf());
  }
}

}  // namespace
}  // namespace tracery::testing
