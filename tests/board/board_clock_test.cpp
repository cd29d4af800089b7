// The level clock: its text and hands, fixed-step counting, the level label, and the stop
// on completion.

#include "board_fixture.h"

namespace tracery::testing {
namespace {

struct Clock {
  explicit Clock(Board& board) : clock(*board.world().findObjectOfType<GameClock>()) {}
  std::string text() const { return clock.textTime->text; }
  float small() const { return clock.smollArrow->transform().eulerAngles().z; }
  float big() const { return clock.bigArrow->transform().eulerAngles().z; }
  GameClock& clock;
};

TEST(ClockText, ShowsMinutesAndSecondsWithoutHours) {
  struct Case {
    int second;
    const char* text;
    int smallHand;
  };
  const Case cases[] = {{0, "00 : 00", 0},      {9, "00 : 09", 0},         {59, "00 : 59", 0},
                        {60, "01 : 00", -6},    {61, "01 : 01", -6},       {600, "10 : 00", -60},
                        {3599, "59 : 59", -354}, {3600, "00 : 00", -360}, {3661, "01 : 01", -366}};
  Board board(0);
  Clock clock(board);
  for (const Case& c : cases) {
    EXPECT_EQ(clockText(c.second), c.text) << c.second;
    EXPECT_EQ(clock.clock.getTime(c.second), c.text) << c.second;
    EXPECT_EQ(clock.text(), c.text);
    EXPECT_EQ(clock.small(), static_cast<float>(c.smallHand)) << c.second;
  }
}

TEST(ClockText, AMissingHandOrLabelGivesEmptyTextAndKeepsTheLabel) {
  Board board(0);
  Clock clock(board);
  clock.clock.getTime(61);
  platform::Ref<platform::GameObject> hand = clock.clock.smollArrow;
  clock.clock.smollArrow = nullptr;
  EXPECT_EQ(clock.clock.getTime(125), "");
  EXPECT_EQ(clock.text(), "01 : 01");
  clock.clock.smollArrow = hand;
  clock.clock.textTime = nullptr;
  EXPECT_EQ(clock.clock.getTime(125), "");
  EXPECT_EQ(hand->transform().eulerAngles().z, -12) << "the hand was set before the label failed";
}

TEST(LevelLabel, ShowsTheLevelNumber) {
  for (auto [index, text] : {std::pair{0, "Level : 1"}, std::pair{18, "Level : 19"}, std::pair{119, "Level : 120"}}) {
    Board board(index);
    EXPECT_EQ(Clock(board).clock.currentLevelLabel->text, text);
  }
}

TEST(RunningClock, CountsFixedStepsAndTurnsTheBigHandSixDegreesASecond) {
  Board board(0);
  Clock clock(board);
  const float bigStart = clock.big();
  board.hw.wait(2.5);
  EXPECT_EQ(clock.text(), "00 : 02");
  EXPECT_NEAR(clock.big() - bigStart, -15.0f, 0.25f);
  EXPECT_EQ(clock.small(), 0);
  // The same game time in frames of another length gives the same reading.
  board.hw.world().frame(0.25f);
  board.hw.world().frame(0.25f);
  EXPECT_EQ(clock.text(), "00 : 03");
  EXPECT_NEAR(clock.big() - bigStart, -18.0f, 0.25f);
}

// An hour of 1/60 s frames: the reading stays on the second (summed in a float it ran
// about 2.9 s fast, "00 : 02" at 3,600 s).
TEST(RunningClock, KeepsTimeOverAnHour) {
  Board board(0);
  Clock clock(board);
  board.hw.wait(3597);
  EXPECT_EQ(clock.text(), "59 : 57");
  board.hw.wait(3);
  EXPECT_EQ(clock.text(), "00 : 00");
  EXPECT_EQ(clock.small(), -360);
}

TEST(RunningClock, StopsWhenTheLevelIsCompleted) {
  Board board(0);
  Clock clock(board);
  board.hw.wait(1.2);
  board.stroke({0, 1, 2, 0});
  ASSERT_TRUE(board.manager().isPause);
  const std::string text = clock.text();
  const float big = clock.big(), small = clock.small();
  board.hw.wait(3);
  EXPECT_EQ(clock.text(), text);
  EXPECT_EQ(clock.big(), big);
  EXPECT_EQ(clock.small(), small);
  // Cleared again, it goes on from the time it shows.
  board.manager().isPause = false;
  board.hw.wait(1.1);
  EXPECT_NE(clock.text(), text);
}

}  // namespace
}  // namespace tracery::testing
