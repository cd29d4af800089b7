// Building the board: placement, names and order of the clones, kinds and truncation, the
// arrows, out-of-range levels, and the camera's proportions.

#include <climits>
#include <cmath>

#include "board/camera_aspect.h"
#include "board_fixture.h"
#include "platform/camera.h"
#include "platform/scene_registry.h"
#include "platform/sprite_renderer.h"

namespace tracery::testing {
namespace {

using platform::Vec3;

// The design frame has its origin at the top left with y growing downwards, while world y grows
// upwards, so y is flipped: design (80, 600) becomes x = 0.8 - 2.4 = -1.6 and y = (8 - 6) - 4 =
// -2. The depth is -1 whatever the input.
TEST(BoardPosition, MapsTheDesignFrameOntoTheWorld) {
  struct Case {
    float x, y;
    Vec3 world;
  };
  // The last case spells out the arithmetic instead of -1.6 and -2, because the float result need
  // not round to the same value as a literal.
  for (const Case& c : {Case{0, 0, {-2.4f, 4, -1}}, Case{240, 400, {0, 0, -1}}, Case{480, 800, {2.4f, -4, -1}},
                        Case{80, 600, {80.0f / 100 - 2.4f, (8 - 600.0f / 100) - 4, -1}}}) {
    EXPECT_EQ(boardPosition(c.x, c.y, 2.4f, 4), c.world) << c.x << "," << c.y;
  }
}

// Points: 0 (0, 0), 1 (240, 400), 2 (480, 800), 3 (100, 300).
// Lines: plain, one-way double, indices and kind 2.9 (= 2, 0, double), kinds 5 and 0.
struct LoadingTest : ::testing::Test {
  ExtraLevel level{{{0, 0}, {240, 400}, {480, 800}, {100, 300}},
                   {{0, 1}, {1, 2, 4}, {2.9f, 0, 2.9f}, {3, 0, 5}, {0, 3, 0}}};
  // Must stay declared after `level`: members are built in order, so the record is in the
  // catalogue before the scene loads, and destroyed in reverse, so the scene goes before the
  // record is popped.
  Board board{level.index()};
};

TEST_F(LoadingTest, ClonesOnePointPerEntryPlacedAndNamedInTableOrder) {
  const Vec3 expected[] = {{-2.4f, 4, -1}, {0, 0, -1}, {2.4f, -4, -1}, {100.0f / 100 - 2.4f, (8 - 300.0f / 100) - 4, -1}};
  // Stops the test here on a wrong count, before the loop indexes past the end of the table.
  ASSERT_EQ(board.pointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    platform::GameObject& p = board.point(i);
    EXPECT_EQ(p.name(), "point" + std::to_string(i));
    EXPECT_EQ(p.transform().position(), expected[i]) << p.name();
    EXPECT_TRUE(p.activeSelf()) << p.name();
    EXPECT_EQ(board.world().find(p.name()), &p);
  }
  ASSERT_EQ(board.lineCount(), 5);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(board.line(j).gameObject().name(), "lr" + std::to_string(j));
    EXPECT_TRUE(board.line(j).gameObject().activeSelf());
  }
  // The templates are hidden once the clones exist. An out-of-range level leaves the point
  // template active instead.
  EXPECT_FALSE(board.controller().point->activeSelf());
  EXPECT_FALSE(board.controller().line->activeSelf());
  EXPECT_EQ(board.controller().completeLineCount, 0);
  EXPECT_FALSE(board.manager().isPause);
}

TEST_F(LoadingTest, SetsEachLineUpByItsKindWithTruncatedIndices) {
  struct Case {
    int line, p1, p2, tipe;
    const char* colour;
    bool arrowShown;
  };
  // An entry with no third number gets kind 1. Kind 1 is cyan and kinds 2 and 4 red; the arrow is
  // hidden for 1 and 2 and shown for 4. Kinds 0 and 5 have the colour "none".
  for (const Case& c : {Case{0, 0, 1, 1, "cyan", false}, Case{1, 1, 2, 4, "red", true},
                        Case{2, 2, 0, 2, "red", false}, Case{3, 3, 0, 5, "none", true}, Case{4, 0, 3, 0, "none", true}}) {
    Line& l = board.line(c.line);
    SCOPED_TRACE("lr" + std::to_string(c.line));
    EXPECT_EQ(l.getPoint1(), &board.point(c.p1));
    EXPECT_EQ(l.getPoint2(), &board.point(c.p2));
    EXPECT_EQ(l.tipe, c.tipe);
    EXPECT_EQ(lineColorName(l.getLineColor()), c.colour);
    if (c.tipe >= 1 && c.tipe <= 4) {
      EXPECT_EQ(lineColorName(l.lineRenderer->startColor), c.colour);
      EXPECT_EQ(lineColorName(l.lineRenderer->endColor), c.colour);
    }
    EXPECT_EQ(l.arrow->activeSelf(), c.arrowShown);
    // Drawn at the line object's own depth, between the points' x and y.
    const Vec3 a = board.point(c.p1).transform().position(), b = board.point(c.p2).transform().position();
    // The points sit at depth -1 and the line at another, so the expected ends combine the points'
    // x and y with the line's z; comparing whole point positions would fail.
    const float z = l.transform().position().z;
    EXPECT_EQ(l.lineRenderer->getPosition(0), (Vec3{a.x, a.y, z}));
    EXPECT_EQ(l.lineRenderer->getPosition(1), (Vec3{b.x, b.y, z}));
    EXPECT_NE(z, a.z);
  }
  // Unknown kinds leave the arrow as the template has it: shown, untinted.
  EXPECT_EQ(board.line(3).arrow->getComponent<platform::SpriteRenderer>()->color, (platform::Color{1, 1, 1, 1}));
}

// lr4 (kind 0) joins the same two points the other way round, so this one move tries both unknown
// kinds. As neither advances, the start stays at point 3.
TEST_F(LoadingTest, ALineOfAnUnknownKindIsNeverPassed) {
  board.press(3);
  board.moveTo(0);  // along lr3 (kind 5) from its first point to its second
  EXPECT_EQ(board.controller().completeLineCount, 0);
  EXPECT_EQ(board.start(), 3);
}

TEST(LevelState, LoadingOpensTheStoredLevelAndKeepsAPassedOne) {
  struct Case {
    int stored;  // StateLevel2 before loading level index 1
    int after;
  };
  for (const Case& c : {Case{-1, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    registerScenes();
    platform::HeadlessWorld hw;
    // A stored value of -1 means the key is left unset, as on a first visit. Level index 1 uses
    // the key numbered 2.
    if (c.stored >= 0) hw.prefs().setInt("StateLevel2", c.stored);
    hw.prefs().setInt("CurrentLevel", 1);
    hw.loadScene("GameScene");
    // The fallback -7 is no case's expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(hw.prefs().getInt("StateLevel2", -7), c.after) << "stored " << c.stored;
  }
}

// Points 0 (100, 300), 1 (100, 100), 2 (300, 300), 3 (100, 300) (where 0 is).
struct ArrowTest : ::testing::Test {
  ExtraLevel level{{{100, 300}, {100, 100}, {300, 300}, {100, 300}},
                   {{0, 2, 3}, {2, 0, 3}, {0, 1, 4}, {1, 0, 4}, {0, 3, 3}, {1, 2}, {2, 1, 2}}};
  Board board{level.index()};
};

TEST_F(ArrowTest, OneWayArrowsSitMidLineAndPointFromTheFirstPointToTheSecond) {
  struct Case {
    int line;
    float angle;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 180}, Case{2, 90}, Case{3, -90}, Case{4, 0}}) {
    Line& l = board.line(c.line);
    SCOPED_TRACE("lr" + std::to_string(c.line));
    EXPECT_TRUE(l.arrow->activeSelf());
    EXPECT_FLOAT_EQ(l.arrow->transform().eulerAngles().z, c.angle);
    EXPECT_EQ(l.arrow->transform().eulerAngles().x, 0);
    EXPECT_EQ(l.arrow->transform().position(), l.lineRenderer->boundsCenter());
  }
  // The zero-length line's arrow stands on its point, at the line's depth.
  const Vec3 at = board.point(0).transform().position();
  const Vec3 arrow = board.line(4).arrow->transform().position();
  EXPECT_EQ(arrow.x, at.x);
  EXPECT_EQ(arrow.y, at.y);
}

TEST_F(ArrowTest, EveryArrowTakesItsLinesColourShownOrHidden) {
  for (int j = 0; j < board.lineCount(); ++j) {
    Line& l = board.line(j);
    EXPECT_EQ(l.arrow->getComponent<platform::SpriteRenderer>()->color, l.getLineColor()) << "lr" << j;
  }
  EXPECT_FALSE(board.line(5).arrow->activeSelf());
  EXPECT_FALSE(board.line(6).arrow->activeSelf());
  // Recolouring must reach the arrow even while it is inactive.
  board.line(6).setLineColor(kLineYellow);
  EXPECT_EQ(board.line(6).arrow->getComponent<platform::SpriteRenderer>()->color, kLineYellow);
}

TEST(DirectionAngle, CoversTheAxesAndTheDegenerateLine) {
  struct Case {
    platform::Vec2 p, q;
    float angle;
  };
  // The angle is in degrees with y upwards. The case at -135 needs the signs of both differences,
  // since their ratio alone is the same as for 45. Coinciding points give 0.
  for (const Case& c : {Case{{0, 0}, {2, 0}, 0}, Case{{2, 0}, {0, 0}, 180}, Case{{0, 0}, {0, 2}, 90},
                        Case{{0, 2}, {0, 0}, -90}, Case{{1, 1}, {1, 1}, 0}, Case{{0, 0}, {1, 1}, 45},
                        Case{{0, 0}, {-1, -1}, -135}}) {
    EXPECT_FLOAT_EQ(directionAngle(c.p, c.q), c.angle) << c.q.x - c.p.x << "," << c.q.y - c.p.y;
  }
}

// The squared differences of all four channels are summed and the sum must stay below about 1e-10.
// Two channels off by 0.7e-5 add 0.49e-10 each and still pass, while two off by 0.75e-5 fail
// although each alone would pass.
TEST(ColorEquality, HoldsBelowTheThresholdOfSquaredDifferences) {
  using platform::Color;
  struct Case {
    Color a, b;
    bool equal;
  };
  const Case cases[] = {
      {kLineRed, kLineRed, true},
      {kLineRed, {1, 0.99e-5f, 0, 1}, true},              // 0.98e-10
      {kLineRed, {1, 1.01e-5f, 0, 1}, false},             // 1.02e-10
      {kLineRed, {1, 0.7e-5f, 0.7e-5f, 1}, true},         // the sum 0.98e-10
      {kLineRed, {1, 0.75e-5f, 0.75e-5f, 1}, false},      // the sum 1.125e-10
      {kLineCyan, {0, 1, 1, 1 - 0.99e-5f}, true},         // alpha counts too
      {kLineYellow, {1, 0.92156863f, 0.015686275f, 1}, true},
      {kLineYellow, kLineCyan, false},
      {kLineNone, {0, 0, 0, 0}, true},
  };
  // The two functions must be exact opposites, and equality must not depend on the order of its
  // arguments.
  for (const Case& c : cases) {
    EXPECT_EQ(colorsEqual(c.a, c.b), c.equal) << lineColorName(c.b);
    EXPECT_EQ(colorsDiffer(c.a, c.b), !c.equal);
    EXPECT_EQ(colorsEqual(c.b, c.a), c.equal);
  }
}

TEST(OutOfRangeLevel, StopsAfterClearingAndCreatesNothing) {
  // The extremes matter for arithmetic done before the range check: adding 1 to INT_MAX, for
  // example, would overflow.
  for (int stored : {120, 1000, -1, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(stored);
    Board board(stored);
    EXPECT_EQ(board.pointCount(), 0);
    EXPECT_EQ(board.lineCount(), 0);
    EXPECT_EQ(board.controller().completeLineCount, 0);
    EXPECT_FALSE(board.manager().isPause);
    EXPECT_EQ(board.world().find("point0"), nullptr);
    EXPECT_EQ(board.world().find("lr0"), nullptr);
    // The templates stay where the scene parks them, off the screen, and play goes on.
    EXPECT_TRUE(board.controller().point->activeSelf());
    // Raw screen positions are used because the board has no points to aim at; the whole gesture
    // must pass without choosing a start or advancing a line.
    board.pressAt(platform::HeadlessWorld::designToScreen(240, 400));
    board.moveToScreen(platform::HeadlessWorld::designToScreen(100, 700), 5);
    board.release();
    board.hw.wait(1.5);
    EXPECT_EQ(board.controller().completeLineCount, 0);
    // The six frames of the gesture add about 0.1 s to the 1.5 s wait, and the clock shows whole
    // seconds rounded down, so 1.6 reads as 1. A paused clock would still show 0.
    EXPECT_EQ(board.world().find("GameClock/textTime")->getComponent<platform::TextLabel>()->text, "00 : 01");
  }
}

TEST(CameraAspect, GivesEveryCameraTheDesignProportionsWhateverTheScreen) {
  platform::SceneRegistry::addScene("TwoCameras", [](platform::World& w) {
    w.createObject("a").addComponent<platform::Camera>().aspect = 1.0f;
    w.createObject("b").addComponent<platform::Camera>().aspect = 2.0f;
    w.createObject("off").addComponent<platform::Camera>().enabled = false;
    w.createObject("aspect").addComponent<CameraAspect>();
  });
  platform::HeadlessWorld hw;
  // This screen's own proportion is 2, so the expected 0.6 (480 / 800) can't come from the screen
  // size.
  hw.world().setScreenSize({1000, 500});
  hw.loadScene("TwoCameras");
  EXPECT_EQ(hw.world().find("a")->getComponent<platform::Camera>()->aspect, 0.6f);
  EXPECT_EQ(hw.world().find("b")->getComponent<platform::Camera>()->aspect, 0.6f);
  EXPECT_EQ(hw.world().find("off")->getComponent<platform::Camera>()->aspect, 0.6f) << "a disabled camera is left";
}

TEST(CameraAspect, ALetterboxedLevelSceneIsPlayedThroughTheSameMapping) {
  // One screen is wider than 0.6 and the other narrower, so the bars fall at the sides in the
  // first and above and below in the second. At 0.6 both leave a play area of 300 by 500 pixels.
  for (platform::Vec2 screen : {platform::Vec2{1000, 500}, platform::Vec2{300, 900}}) {
    Board board(0, screen);
    EXPECT_EQ(board.world().mainCamera()->aspect, 0.6f);
    // The stroke turns world positions into pixels and the input path turns them back, so the
    // lines turn yellow only if both directions account for the bars alike.
    board.stroke({0, 1, 2, 0});
    EXPECT_EQ(board.colours(), (std::vector<std::string>{"yellow", "yellow", "yellow"})) << screen.x;
  }
}

}  // namespace
}  // namespace tracery::testing
