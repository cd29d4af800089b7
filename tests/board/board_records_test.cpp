// The records of a finish, played through the input path: the best time and the star of a
// catalogue level, shown on the finish panel; a figure of the play session records nothing of
// the catalogue's.

#include "board/finish_records.h"
#include "board/stroke_help.h"
#include "board_fixture.h"
#include "progress/play_session.h"

namespace tracery::testing {
namespace {

std::string shown(Board& board) { return board.world().findObjectOfType<FinishRecords>()->recordLabel->text; }

TEST(FinishRecords, AFirstFinishSetsTheBestTimeAndTheStarAndAFasterOneBeatsIt) {
  Board board(0);
  board.hw.wait(3.0);
  board.stroke({0, 1, 2, 0});
  ASSERT_TRUE(board.manager().isPause);
  EXPECT_EQ(board.hw.prefs().getInt("BestTimeLevel1", -1), 3);
  EXPECT_EQ(board.hw.prefs().getInt("StarLevel1", 0), 1);
  EXPECT_EQ(shown(board), "New best!");

  // Slower: the best stays, and the panel says what it is.
  board.hw.loadScene("GameScene");
  board.hw.wait(5.0);
  board.stroke({1, 2, 0, 1});
  EXPECT_EQ(board.hw.prefs().getInt("BestTimeLevel1", -1), 3);
  EXPECT_EQ(shown(board), "Best 00 : 03");

  // Faster.
  board.hw.loadScene("GameScene");
  board.stroke({2, 0, 1, 2});
  EXPECT_EQ(board.hw.prefs().getInt("BestTimeLevel1", -1), 0);
  EXPECT_EQ(shown(board), "New best!");
}

TEST(FinishRecords, AWrongMoveOrAHintWinsNoStar) {
  for (const auto& [wrong, hints] : {std::pair{1, 0}, std::pair{0, 2}}) {
    Board board(1);
    // The counts as the level's help state keeps them.
    StrokeHelp& help = *board.world().findObjectOfType<StrokeHelp>();
    help.wrongMoves = wrong;
    help.hintsShown = hints;
    board.stroke({0, 1, 2, 3, 0, 2});
    ASSERT_TRUE(board.manager().isPause);
    EXPECT_TRUE(board.hw.prefs().hasKey("BestTimeLevel2"));
    EXPECT_FALSE(board.hw.prefs().hasKey("StarLevel2"));
  }
}

TEST(FinishRecords, AFigureOfThePlaySessionWritesNoCatalogueKey) {
  Board board(4);
  // Level 1's triangle, shared.
  ASSERT_TRUE(PlaySession::Instance().playShared("BxhjijOCMQA"));
  board.hw.frames(2);
  ASSERT_EQ(board.pointCount(), 3);
  // The figure the board was built from is the shared one (what the help's solver reads).
  EXPECT_EQ(board.controller().figure().points.size(), 3u);
  EXPECT_EQ(board.controller().figure().lines.size(), 3u);
  const auto before = board.hw.prefs().all();
  board.stroke({0, 1, 2, 0});
  ASSERT_TRUE(board.manager().isPause);
  EXPECT_EQ(board.hw.prefs().all(), before);
  EXPECT_EQ(shown(board), "");
}

}  // namespace
}  // namespace tracery::testing
