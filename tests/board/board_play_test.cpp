// Playing the board through the input path: the traversal rules, the press and drag rules of
// the points and the tip, contacts by name, swept swipes and the completion sequence.

#include "board/drag.h"
#include "board_fixture.h"
#include "platform/sprite_renderer.h"

namespace tracery::testing {
namespace {

using platform::Vec2;
using platform::Vec3;
using Colours = std::vector<std::string>;

constexpr int kLevel1 = 0, kLevel2 = 1, kLevel19 = 18, kLevel41 = 40, kLevel61 = 60;

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(TraversalRules, EachMoveAdvancesOnlyTheLinesThatAllowIt) {
  struct Case {
    const char* what;
    int level;
    std::vector<int> stroke;  // the press, then the points dragged to
    Colours colours;
    int steps;
    int start;
  };
  const Case cases[] = {
      {"a plain line turns yellow", kLevel1, {0, 1}, {"yellow", "cyan", "cyan"}, 1, 1},
      {"back along a yellow line: nothing", kLevel1, {0, 1, 0}, {"yellow", "cyan", "cyan"}, 1, 1},
      {"to a point joined by no line: nothing", kLevel2, {1, 3}, {"cyan", "cyan", "cyan", "cyan", "cyan"}, 0, 1},
      {"a one-way line against its arrow: nothing", kLevel41, {0, 1}, {"cyan", "cyan", "cyan", "cyan", "cyan"}, 0, 0},
      {"a one-way line along its arrow", kLevel41, {1, 0}, {"yellow", "cyan", "cyan", "cyan", "cyan"}, 1, 0},
      {"a double line there and back", kLevel19, {0, 1, 0}, {"yellow", "cyan", "red", "cyan", "cyan", "cyan"}, 2, 0},
      {"a double line's second pass either way", kLevel19, {3, 2, 1, 4, 2, 3},
       {"red", "yellow", "yellow", "cyan", "yellow", "yellow"}, 5, 3},
      {"a one-way double line, then against it", kLevel61, {0, 1, 0}, {"cyan", "cyan", "cyan"}, 1, 1},
      {"a one-way double line needs a second pass its way", kLevel61, {0, 1, 2, 0}, {"cyan", "yellow", "yellow"}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board board(c.level);
    board.press(c.stroke[0]);
    for (std::size_t k = 1; k < c.stroke.size(); ++k) board.moveTo(c.stroke[k]);
    EXPECT_EQ(board.colours(), c.colours);
    EXPECT_EQ(board.controller().completeLineCount, c.steps);
    EXPECT_EQ(board.start(), c.start);
    EXPECT_TRUE(board.tip().gameObject().activeSelf());
  }
}

TEST(TraversalRules, TwoLinesBetweenTheSamePointsBothAdvanceInOneMove) {
  ExtraLevel level{{{100, 200}, {300, 200}, {200, 500}}, {{0, 1}, {1, 0}, {1, 2}, {2, 0}}};
  Board board(level.index());
  board.press(0);
  board.moveTo(1);
  EXPECT_EQ(board.colours(), (Colours{"yellow", "yellow", "cyan", "cyan"}));
  EXPECT_EQ(board.controller().completeLineCount, 2);
  EXPECT_EQ(board.start(), 1);
}

TEST(SweptStroke, ASwipeAcrossThreePointsInOneFrameAdvancesTheirLinesInPathOrder) {
  // Four points in a row joined end to end: one sample from the first to the last.
  ExtraLevel level{{{60, 400}, {160, 400}, {260, 400}, {360, 400}, {210, 200}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}};
  for (int samples : {1, 2}) {
    Board board(level.index());
    board.press(0);
    board.moveTo(3, samples);
    EXPECT_EQ(board.colours(), (Colours{"yellow", "yellow", "yellow", "cyan"})) << samples;
    EXPECT_EQ(board.controller().completeLineCount, 3);
    EXPECT_EQ(board.start(), 3);
    EXPECT_EQ(board.played("touch"), 4) << "the start point, then the three crossed";
  }
}

TEST(SweptStroke, ASwipeThatStartsInThePressFrameSkipsNothing) {
  ExtraLevel level{{{60, 400}, {160, 400}, {260, 400}, {360, 400}, {210, 200}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}};
  Board board(level.index());
  board.hw.pointerDown(board.screenOf(0));
  board.hw.pointerMove(board.screenOf(3));  // the press and the whole swipe in one frame
  board.hw.frames(2);
  EXPECT_EQ(board.colours(), (Colours{"yellow", "yellow", "yellow", "cyan"}));
}

TEST(PressRules, BeforeTheFirstStepEachPressChoosesTheStartPoint) {
  Board board(kLevel2);
  const float firstRadius = board.point(0).getComponent<platform::CircleCollider2D>()->radius;
  EXPECT_GE(firstRadius, 0.25f) << "a generous first touch";
  board.press(0);
  for (int i = 0; i < board.pointCount(); ++i) {
    EXPECT_EQ(board.point(i).getComponent<platform::CircleCollider2D>()->radius, 0.05f);
  }
  board.release();
  board.press(2);
  EXPECT_EQ(board.start(), 2);
  const Vec3 at = board.point(2).transform().position();
  EXPECT_EQ(board.tip().lineRenderer->getPosition(0), at);
  EXPECT_EQ(board.controller().completeLineCount, 0);
  board.release();
  board.press(1);  // the band restarts at the new start; the radii stay small
  EXPECT_EQ(board.start(), 1);
  EXPECT_EQ(board.tip().lineRenderer->getPosition(0), board.point(1).transform().position());
}

TEST(PressRules, AfterTheFirstStepPressesAreIgnoredButDragsStillMoveTheTip) {
  Board board(kLevel2);
  const Vec2 firstNudge{0.02f, 0.01f};
  board.press(0, firstNudge);  // offset of point 0: -nudge
  board.moveTo(1);
  ASSERT_EQ(board.controller().completeLineCount, 1);
  board.release();

  // Point 3 was never pressed: its offset is zero, so the tip goes under the pointer.
  const Vec2 nudge{0.03f, -0.02f};
  board.press(3, nudge);
  EXPECT_EQ(board.start(), 1);
  const Vec3 p3 = board.point(3).transform().position();
  expectNear(board.tipPosition(), {p3.x + nudge.x, p3.y + nudge.y, 0}, "under the pointer");
  EXPECT_EQ(board.controller().completeLineCount, 1) << "1 -> 3 is no line";
  board.release();

  // Point 0 keeps the offset of its last press that was not ignored.
  board.press(0, {0.01f, 0.03f});
  const Vec3 p0 = board.point(0).transform().position();
  expectNear(board.tipPosition(), {p0.x + 0.01f - firstNudge.x, p0.y + 0.03f - firstNudge.y, 0}, "old offset");
  EXPECT_EQ(board.start(), 1);
}

// After lifting the finger mid-stroke the tip rests on the point reached; a press on it, or a
// finger's width beside it, goes to the point (a point takes presses within its touch target
// and wins over the tip), so dragging on carries the stroke on.
TEST(PressRules, APressOnOrBesideTheRestingTipCarriesTheStrokeOn) {
  const Vec2 offsets[] = {{0, 0}, {0.15f, 0}, {0, -0.25f}, {-0.18f, 0.18f}};
  for (const Vec2 off : offsets) {
    SCOPED_TRACE(::testing::Message() << off.x << " " << off.y);
    Board board(kLevel1);
    board.press(0);
    board.moveTo(1);
    board.release();
    ASSERT_EQ(board.controller().completeLineCount, 1);
    board.press(1, off);
    EXPECT_EQ(board.hw.world().input().pressedObject(), &board.point(1));
    board.moveTo(2);
    EXPECT_EQ(board.controller().completeLineCount, 2);
    EXPECT_EQ(board.start(), 2);
  }
}

TEST(DragRules, TheTipKeepsTheOffsetOfThePressAndIgnoresDragsOnItself) {
  Board board(kLevel1);
  const Vec2 nudge{0.1f, 0.05f};
  board.press(0, nudge);
  const Vec3 p0 = board.point(0).transform().position();
  expectNear(board.tipPosition(), p0, "the first drag lands on the point");
  board.moveToScreen(board.screenOf(0, {nudge.x + 0.5f, nudge.y + 0.3f}));
  expectNear(board.tipPosition(), {p0.x + 0.5f, p0.y + 0.3f, 0}, "the pointer's movement");
  EXPECT_EQ(board.tip().lineRenderer->getPosition(1), board.tipPosition());
  board.release();  // releasing changes nothing
  const Vec3 resting = board.tipPosition();
  EXPECT_EQ(board.start(), 0);

  // A press on the tip itself: dragging it leaves it where it is, at the band's depth.
  board.pressAt(board.screenOf(resting));
  board.moveToScreen(board.screenOf(Vec3{resting.x + 0.6f, resting.y - 0.4f, 0}), 3);
  const Vec3 now = board.tipPosition();
  EXPECT_EQ(now.x, resting.x);
  EXPECT_EQ(now.y, resting.y);
  EXPECT_EQ(now.z, board.tip().lineRenderer->transform().position().z);
  board.release();

  // After a step the band runs from the point reached to wherever the next drag puts the tip.
  board.press(0);
  board.moveTo(1);
  board.moveToScreen(board.screenOf(1, {0.2f, -0.3f}));
  EXPECT_EQ(board.tip().lineRenderer->getPosition(0), board.point(1).transform().position());
  expectNear(board.tip().lineRenderer->getPosition(1), board.tipPosition(), "band end");
}

// Drag: an object that carries it follows a drag that begins on it, keeping the offset it had
// from the pointer at the press, in all three components (its depth stays its own).
TEST(DragRules, AnObjectWithDragFollowsThePointerWithThePressOffset) {
  Board board(kLevel1);
  platform::GameObject& handle = board.world().createObject("handle");
  const Vec3 start{-1.8f, 1.0f, -1.5f};  // clear of the figure and the buttons, nearer than the points
  handle.transform().setPosition(start);
  handle.addComponent<platform::CircleCollider2D>().radius = 0.3f;
  handle.addComponent<Drag>();
  board.hw.frames(1);

  const Vec2 grip{0.1f, -0.05f};  // where on the handle the finger goes down
  board.pressAt(board.screenOf(Vec3{start.x + grip.x, start.y + grip.y, 0}));
  expectNear(handle.transform().position(), start, "the press moves nothing");
  const Vec2 moves[] = {{0.4f, 0.2f}, {-0.6f, 0.5f}};
  for (Vec2 m : moves) {
    board.moveToScreen(board.screenOf(Vec3{start.x + grip.x + m.x, start.y + grip.y + m.y, 0}), 3);
    expectNear(handle.transform().position(), {start.x + m.x, start.y + m.y, 0}, "follows with the offset");
    EXPECT_NEAR(handle.transform().position().z, start.z, 1e-5f);
  }
  const Vec3 dropped = handle.transform().position();
  board.release();
  board.moveToScreen(board.screenOf(Vec3{0, 0, 0}));
  expectNear(handle.transform().position(), dropped, "released: it stays");
  EXPECT_EQ(board.start(), -1) << "the tip and the board are untouched";
}

TEST(Contacts, OnlyObjectsNamedWithPointCountAndNotBeforeAStartOrOnIt) {
  Board board(kLevel1);
  // Two colliders that are not point objects, on the way from point 0 to point 1.
  const Vec3 p0 = board.point(0).transform().position(), p1 = board.point(1).transform().position();
  const Vec3 mid = lerp(p0, p1, 0.5f);
  for (const char* name : {"Point", "dot"}) {
    platform::GameObject& o = board.world().createObject(name);
    o.transform().setPosition({mid.x + (name[0] == 'P' ? 0.0f : 0.5f), mid.y, -1});
    o.addComponent<platform::CircleCollider2D>().radius = 0.05f;
  }
  board.hw.frames(1);
  board.press(0);
  ASSERT_EQ(board.played("touch"), 1) << "the start point itself: the sound only";
  EXPECT_EQ(board.controller().completeLineCount, 0);
  board.moveToScreen(board.screenOf(mid));                            // over "Point"
  board.moveToScreen(board.screenOf(Vec3{mid.x + 0.5f, mid.y, 0}));  // over "dot"
  EXPECT_EQ(board.played("touch"), 1);
  EXPECT_EQ(board.controller().completeLineCount, 0);
  EXPECT_EQ(board.start(), 0);
  board.moveTo(1);
  EXPECT_EQ(board.played("touch"), 2);
  EXPECT_EQ(board.controller().completeLineCount, 1);
}

TEST(Contacts, WithIsActiveSetNoStartIsChosenAndContactsOnlySound) {
  Board board(kLevel1);
  board.tip().isActive = true;
  board.press(0);
  board.moveTo(1);
  EXPECT_EQ(board.start(), -1);
  EXPECT_EQ(board.played("touch"), 2);
  EXPECT_EQ(board.colours(), (Colours{"cyan", "cyan", "cyan"}));
  EXPECT_EQ(board.point(2).getComponent<platform::CircleCollider2D>()->radius, 0.3f) << "no press counted";
}

TEST(Completion, TheLastStepRunsTheSequenceOnce) {
  struct Case {
    int nextStored;  // StateLevel2 before playing level 1
    int nextAfter;
  };
  for (const Case& c : {Case{-1, 1}, Case{2, 2}}) {
    Board board(kLevel1);
    if (c.nextStored >= 0) board.hw.prefs().setInt("StateLevel2", c.nextStored);
    platform::GameObject& finish = *board.controller().finishBg;
    EXPECT_EQ(finish.transform().localScale().x, 0);
    board.stroke({0, 1, 2, 0});
    EXPECT_EQ(board.colours(), (Colours{"yellow", "yellow", "yellow"}));
    EXPECT_EQ(board.controller().completeLineCount, 3);
    EXPECT_FALSE(board.tip().gameObject().activeSelf());
    EXPECT_TRUE(board.manager().isPause);
    EXPECT_EQ(board.hw.prefs().getInt("StateLevel1", 0), 2);
    EXPECT_EQ(board.hw.prefs().getInt("StateLevel2", 0), c.nextAfter);
    board.hw.wait(0.3);
    EXPECT_EQ(finish.transform().localScale(), (Vec3{73.125f, 73.125f, 1}));
    // Nothing more happens: presses are ignored, the tip is gone.
    board.stroke({0, 2, 1, 0});
    board.hw.wait(1);
    EXPECT_EQ(board.played("perfect"), 1);
    EXPECT_EQ(board.controller().completeLineCount, 3);
  }
}

}  // namespace
}  // namespace tracery::testing

namespace tracery::testing {
namespace {

TEST(SweptStroke, RegistersWhateverTheFramePhaseOfThePress) {
  // One sample a frame from the frame after the press: with 50 fixed steps a second and
  // 60 frames, the press may or may not share a frame with a contact step.
  for (int phase = 0; phase < 6; ++phase) {
    Board board(0);
    board.hw.frames(phase);
    board.hw.pointerDown(board.screenOf(0));
    board.hw.frames(1);
    const Vec2 from = board.screenOf(0), to = board.screenOf(1);
    for (int k = 1; k <= 6; ++k) {
      const float t = k / 6.0f;
      board.hw.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      board.hw.frames(1);
    }
    board.hw.frames(1);
    EXPECT_EQ(board.controller().completeLineCount, 1) << "phase " << phase;
  }
}

}  // namespace
}  // namespace tracery::testing
