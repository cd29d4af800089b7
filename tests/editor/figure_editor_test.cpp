// The figure editor through the real input path: taps and drags on its grid, the tools, the
// verdict, playing an edited figure to the end, the kept designs and pasted codes.

#include "editor/figure_editor.h"

#include "figures/share_code.h"
#include "levels/level_solver.h"
#include "levels/owned_record.h"
#include "platform/memory_string_store.h"
#include "platform/sprite_renderer.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"
#include "scenes/screen_fixture.h"

namespace tracery::testing {
namespace {

std::string grid(int x, int y) { return "grid_" + std::to_string(x) + "_" + std::to_string(y); }

class EditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    hw.world().setStrings(&designs);
    open("MainMenu");
    tap("Create");
    ASSERT_EQ(hw.world().sceneName(), "Editor");
  }
  FigureEditor& editor() { return *hw.world().findObjectOfType<FigureEditor>(); }
  platform::Vec2 screenOf(const std::string& path) { return hw.worldToScreen(object(path).transform().position()); }
  // A press on one grid point, a drag in a few samples to another, the release.
  void draw(int x1, int y1, int x2, int y2) {
    const platform::Vec2 from = screenOf(grid(x1, y1)), to = screenOf(grid(x2, y2));
    hw.pointerDown(from);
    hw.frames(1);
    for (int s = 1; s <= 4; ++s) {
      const float t = static_cast<float>(s) / 4;
      hw.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      hw.frames(1);
    }
    hw.pointerUp(to);
    hw.frames(2);
  }
  // The triangle of level 1: points (80, 600), (240, 160), (400, 600) and its three sides.
  void triangle() {
    for (auto [x, y] : {std::pair{80, 600}, std::pair{240, 160}, std::pair{400, 600}}) tap(grid(x, y));
    draw(80, 600, 240, 160);
    draw(240, 160, 400, 600);
    draw(400, 600, 80, 600);
  }
  std::string verdict() { return editor().verdict; }

  platform::MemoryStringStore designs;
};

TEST_F(EditorTest, TapsAddPointsAndDragsAddLines) {
  EXPECT_EQ(verdict(), "Tap the grid to add points");
  EXPECT_FALSE(editor().valid);
  tap(grid(80, 600));
  tap(grid(80, 600));  // a point is there already
  tap(grid(240, 160));
  EXPECT_EQ(editor().pointCount, 2);
  EXPECT_EQ(verdict(), "A figure needs at least 3 points");
  draw(80, 600, 240, 160);
  draw(240, 160, 80, 600);  // the same two points again: nothing
  EXPECT_EQ(editor().lineCount, 1);
  // A drag that ends on an empty grid point adds it with the line.
  draw(240, 160, 400, 600);
  EXPECT_EQ(editor().pointCount, 3);
  EXPECT_EQ(verdict(), "A figure needs at least 3 lines");
  draw(400, 600, 80, 600);
  // A swipe that starts off every point draws nothing.
  draw(160, 280, 320, 280);
  EXPECT_EQ(editor().pointCount, 3);
  EXPECT_TRUE(editor().valid);
  EXPECT_EQ(verdict(), "Can be drawn in one stroke, from 3 points");
  EXPECT_EQ(object("verdict").getComponent<platform::TextLabel>()->text, "Can be drawn in one stroke,");
  EXPECT_EQ(object("verdict2").getComponent<platform::TextLabel>()->text, "from 3 points");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(hw.world().find("start" + std::to_string(i))) << "valid starts are ringed";
  EXPECT_EQ(editor().code, "BxhjijOCMQA") << "level 1's share code";
}

TEST_F(EditorTest, ATapOnALineTurnsItsKindAndAOneWayLinePointsTheWayItWasDrawn) {
  triangle();
  // Line 1 was drawn from (240, 160) to (400, 600): plain, double, one-way, one-way double, plain.
  for (int kind : {2, 3, 4, 1}) {
    tap("eline1");
    ASSERT_TRUE(editor().valid) << kind;
    const DesignLevel level = *decodeFigure(editor().code).level;
    EXPECT_EQ(level.lines[1].kind, kind);
    EXPECT_EQ(level.points[static_cast<std::size_t>(level.lines[1].a)].x, 240) << "from where the drag began";
    EXPECT_EQ(hw.world().find("FigureEditor/figure/eline1/arrow") != nullptr, kind >= 3) << kind;
  }
  EXPECT_EQ(editor().code, "BxhjijOCMQA");
}

TEST_F(EditorTest, DeleteUndoAndClear) {
  triangle();
  tap("Delete");
  EXPECT_TRUE(editor().deleting);
  tap("eline0");
  EXPECT_EQ(editor().lineCount, 2);
  tap("epoint2");  // the point (400, 600) and both its lines
  EXPECT_EQ(editor().pointCount, 2);
  EXPECT_EQ(editor().lineCount, 0);
  tap("Undo");
  tap("Undo");
  EXPECT_EQ(editor().lineCount, 3);
  tap("Delete");
  EXPECT_FALSE(editor().deleting);

  tap("Clear");
  EXPECT_TRUE(editor().askingClear);
  EXPECT_EQ(object("Clear/label").getComponent<platform::TextLabel>()->text, "Sure?");
  EXPECT_EQ(editor().pointCount, 3) << "the first press only asks";
  tap("Clear");
  EXPECT_EQ(editor().pointCount, 0);
  tap("Undo");
  EXPECT_EQ(editor().pointCount, 3);
  // Asking ends with any other change.
  tap("Clear");
  tap(grid(240, 400));
  EXPECT_FALSE(editor().askingClear);
}

TEST_F(EditorTest, TheVerdictNamesTheFirstRuleBroken) {
  // A point on a line it does not end: (240, 600) on the triangle's base. (A tap on a line
  // turns its kind, so the point comes before the base.)
  for (auto [x, y] : {std::pair{80, 600}, std::pair{240, 160}, std::pair{400, 600}, std::pair{240, 600}}) tap(grid(x, y));
  draw(80, 600, 240, 160);
  draw(240, 160, 400, 600);
  draw(400, 600, 80, 600);
  draw(240, 600, 240, 160);
  EXPECT_EQ(verdict(), "This point lies on a line that does not end at it");
  EXPECT_TRUE(hw.world().find("mark"));
  tap("Clear");
  tap("Clear");
  // Two pieces, then the square with both diagonals.
  for (auto [x1, y1, x2, y2] : {std::array{80, 600, 80, 440}, {80, 440, 160, 520}, {160, 520, 80, 600},
                                 std::array{280, 600, 280, 440}, {280, 440, 360, 520}, {360, 520, 280, 600}}) {
    tap(grid(x1, y1));  // nothing when the point is there already
    draw(x1, y1, x2, y2);
  }
  EXPECT_EQ(verdict(), "Not one figure: 2 separate parts");
  tap("Clear");
  tap("Clear");
  tap(grid(80, 600));
  draw(80, 600, 80, 160);
  draw(80, 160, 400, 160);
  draw(400, 160, 400, 600);
  draw(400, 600, 80, 600);
  draw(80, 600, 400, 160);
  draw(80, 160, 400, 600);
  EXPECT_EQ(verdict(), "No single stroke draws this: 4 points have an odd number of passes");
  EXPECT_FALSE(editor().valid);
}

TEST_F(EditorTest, AnEditedFigureIsPlayedToTheEndAndTheEditorKeepsIt) {
  tap(grid(80, 600));
  draw(80, 600, 80, 160);
  draw(80, 160, 400, 160);
  tap("Play");
  EXPECT_EQ(hw.world().sceneName(), "Editor") << "Play is greyed while the figure is not valid";
  draw(400, 160, 400, 600);
  draw(400, 600, 80, 600);
  draw(80, 600, 400, 160);
  ASSERT_TRUE(editor().valid);
  const std::string code = editor().code;
  const auto before = hw.prefs().all();

  tap("Play");
  ASSERT_EQ(hw.world().sceneName(), "GameScene");
  EXPECT_EQ(object("currentLevelLabel").getComponent<platform::TextLabel>()->text, "Your figure");
  const OwnedRecord record(graphOf(*decodeFigure(code).level));
  const std::vector<int> stroke = *solveFrom(record.graph(), validStarts(record.graph()).front());
  platform::Vec2 finger = hw.worldToScreen(object("point" + std::to_string(stroke[0])).transform().position());
  hw.pointerDown(finger);
  hw.frames(2);
  for (std::size_t k = 1; k < stroke.size(); ++k) {
    finger = hw.worldToScreen(object("point" + std::to_string(stroke[k])).transform().position());
    hw.pointerMove(finger);
    hw.frames(2);
  }
  hw.pointerUp(finger);
  hw.frames(2);
  ASSERT_TRUE(GameManager::Instance().isPause) << "the figure was not finished";
  EXPECT_EQ(hw.prefs().all(), before) << "an edited figure writes no catalogue key";
  hw.wait(0.5);
  EXPECT_FALSE(hw.world().find("Share")) << "the panel of one's own figure has no Share";
  tap("Next");
  ASSERT_EQ(hw.world().sceneName(), "Editor");
  EXPECT_EQ(editor().code, code);
}

TEST_F(EditorTest, TheLastTenDesignsAreKeptAcrossRunsNewestFirst) {
  triangle();
  tap("Share");
  EXPECT_EQ(hw.figureLinks().shared, std::vector<std::string>{"BxhjijOCMQA"});
  tap("Clear");
  tap("Clear");
  tap(grid(120, 200));
  tap(grid(200, 200));
  tap("Back");  // a draft is kept too
  ASSERT_EQ(hw.world().sceneName(), "MainMenu");

  // In the store beside the preferences, newest first: what the next run lists.
  EXPECT_EQ(designs.getString("figure.1"), "BxhjijOCMQA");
  const std::optional<std::string> draft = designs.getString("figure.0");
  ASSERT_TRUE(draft);
  EXPECT_EQ(decodeFigure(*draft, CodeCheck::structure).level->points.size(), 2u);
  EXPECT_FALSE(designs.getString("figure.2"));

  PlaySession::live()->draft.clear();  // as in a new run: an empty board
  open("Editor");
  EXPECT_EQ(editor().pointCount, 0);
  tap("Designs");
  EXPECT_EQ(object("designsPanel/design0/label").getComponent<platform::TextLabel>()->text, "2 points, 0 lines");
  EXPECT_EQ(object("designsPanel/design1/label").getComponent<platform::TextLabel>()->text, "3 points, 3 lines");
  const auto colour = [&](const char* entry) { return object(entry).getComponent<platform::SpriteRenderer>()->color; };
  EXPECT_EQ(colour("designsPanel/design0"), editor().draftColor) << "a draft in the draft colour";
  EXPECT_NE(colour("designsPanel/design1"), editor().draftColor);
  EXPECT_FALSE(hw.world().find("designsPanel/design2"));
  tap("designsPanel/design1");
  EXPECT_EQ(editor().code, "BxhjijOCMQA");
  EXPECT_FALSE(hw.world().find("designsPanel"));
}

TEST_F(EditorTest, APastedCodeOpensItsFigureAndABadOneSaysWhy) {
  tap(grid(40, 120));
  hw.figureLinks().pasted = "  https://example.org/tracery/#f=BxhjijOCMQA\n";
  hw.frames(2);
  EXPECT_EQ(editor().pointCount, 3);
  EXPECT_EQ(editor().code, "BxhjijOCMQA");
  hw.figureLinks().pasted = "Bxhj!";
  hw.frames(2);
  EXPECT_EQ(verdict(), "That code cannot be opened: character 5 ('!') is not one a share code uses");
  EXPECT_EQ(editor().pointCount, 3) << "a refused code changes nothing";
  tap("Undo");
  EXPECT_EQ(editor().pointCount, 1);
}

}  // namespace
}  // namespace tracery::testing
