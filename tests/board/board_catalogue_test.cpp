// Every level of the catalogue can be finished in the level scene by a stroke from the solver,
// played through the input path, and finishing it stores the progress.

#include "board_fixture.h"
#include "levels/level_graph.h"
#include "levels/level_solver.h"

namespace tracery::testing {
namespace {

TEST(Catalogue, EveryLevelIsFinishedByASolverStroke) {
  const std::vector<LevelRecord> levels = Variables::Instance().arrLevels;
  ASSERT_FALSE(levels.empty());
  for (std::size_t index = 0; index < levels.size(); ++index) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const LevelGraph graph = toGraph(levels[index]);
    const std::vector<int> starts = validStarts(graph);
    ASSERT_FALSE(starts.empty());
    // Alternate the first and the last valid start, and one or three samples per move.
    const int start = index % 2 ? starts.back() : starts.front();
    const std::optional<std::vector<int>> stroke = solveFrom(graph, start);
    ASSERT_TRUE(stroke.has_value());

    Board board(static_cast<int>(index));
    ASSERT_EQ(board.pointCount(), static_cast<int>(graph.points.size()));
    ASSERT_EQ(board.lineCount(), static_cast<int>(graph.lines.size()));
    int passes = 0;
    for (const GraphLine& l : graph.lines) passes += passesNeeded(l.kind);
    board.stroke(*stroke, index % 3 == 0 ? 3 : 1);

    EXPECT_EQ(board.controller().completeLineCount, passes);
    for (int j = 0; j < board.lineCount(); ++j) {
      EXPECT_TRUE(colorsEqual(board.line(j).getLineColor(), kLineYellow)) << "lr" << j;
    }
    EXPECT_FALSE(board.tip().gameObject().activeSelf());
    EXPECT_TRUE(board.manager().isPause);
    EXPECT_EQ(board.manager().getLevelState(static_cast<int>(index) + 1), GameManager::passed);
    if (index + 1 < levels.size()) {
      EXPECT_EQ(board.manager().getLevelState(static_cast<int>(index) + 2), GameManager::opened);
    }
    EXPECT_EQ(board.played("perfect"), 1);
    if (::testing::Test::HasFailure()) return;  // one broken level is enough to read
  }
}

}  // namespace
}  // namespace tracery::testing
