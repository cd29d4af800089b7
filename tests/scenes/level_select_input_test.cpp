#include <climits>
#include <optional>
#include <string>

#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "progress/decimal_text.h"
#include "progress/level_select_button.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

struct DecimalCase {
  const char* text;
  std::optional<int> value;
};

TEST(DecimalText, ReadsOnlyWholeDecimalNumbersThatFit) {
  const DecimalCase cases[] = {
      {"1", 1},           {"120", 120},         {"0", 0},           {"-59", -59},
      {"007", 7},         {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"2147483648", {}}, {"99999999999999999999", {}}, {"", {}}, {"-", {}},
      {"+5", {}},         {" 5", {}},           {"5 ", {}},         {"12a", {}},
      {"1.5", {}},        {"0x10", {}},         {"\xd9\xa3", {}},   {"--1", {}},
  };
  for (const DecimalCase& c : cases) EXPECT_EQ(parseDecimalInt(c.text), c.value) << '"' << c.text << '"';
}

class LevelSelectInput : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("MainMenu");
    open("LevelSelect");
    played();
  }
  platform::TextLabel& label(const std::string& button) {
    return required(object("pages/stage1/" + button + "/label").getComponent<platform::TextLabel>(),
                    button + " has no label");
  }
};

// A label that does not name a level ends the press after the click: nothing is written and
// no scene loads, even when a level state is stored under the garbled number's prefix.
TEST_F(LevelSelectInput, ALabelThatIsNotANumberOnlyClicks) {
  hw.prefs().setInt("StateLevel12", 1);
  for (const char* text : {"12a", " 12", "+12", "12.0", "", "99999999999", "-2147483648"}) {
    label("Level1").text = text;
    tap("pages/stage1/Level1");
    EXPECT_EQ(played(), std::vector<std::string>{"click"}) << text;
    EXPECT_EQ(hw.world().sceneName(), "LevelSelect") << text;
    EXPECT_FALSE(hasKey("CurrentLevel")) << text;
  }
}

// A stored page far outside 0..5 must not overflow the level numbers: they are shown as the
// numbers they are, read as locked, and pressing one only clicks.
TEST_F(LevelSelectInput, AHostileStoredPageShowsLockedNumbersWithoutOverflow) {
  hw.prefs().setInt("CurrentStage", INT_MAX);
  open("LevelSelect");
  played();
  EXPECT_EQ(label("Level1").text, std::to_string(1 + 20LL * INT_MAX));
  EXPECT_EQ(label("Level1").fontSize, LevelSelectButton::kLockedFontSize);
  tap("pages/stage1/Level1");
  EXPECT_EQ(played(), std::vector<std::string>{"click"});
  EXPECT_EQ(hw.world().sceneName(), "LevelSelect");
  EXPECT_FALSE(hasKey("CurrentLevel"));
  // The arrows still work from there: right wraps the page to 0.
  tap("Right");
  EXPECT_EQ(pref("CurrentStage"), 0);
}

// Level buttons, back and settings are never locked, also during a slide.
TEST_F(LevelSelectInput, LevelButtonsTakePressesDuringASlide) {
  hw.prefs().setInt("StateLevel21", 1);
  tap("Right");
  hw.wait(0.15);
  // The incoming page is on its way; its first button is level 21.
  platform::GameObject& incoming = object("pages/stage2/Level1");
  const float x = incoming.transform().position().x;
  EXPECT_GT(x, -2.4f + 0.5f);
  EXPECT_LT(x, 2.4f - 0.5f);
  tap("pages/stage2/Level1");
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
  EXPECT_EQ(pref("CurrentLevel"), 20);
}


// In a window wider than the frame, the page objects waiting beside the one in view lie under
// the letterbox bars, where nothing is drawn: a press there reaches none of their buttons.
TEST_F(LevelSelectInput, APressOnALetterboxBarReachesNoHiddenButton) {
  hw.world().setScreenSize({1200, 800});  // bars of 360 pixels left and right of the frame
  open("LevelSelect");
  played();
  // stage2 waits beyond the right edge, still showing page 0: its Level1 is level 1, open.
  const platform::Vec2 hidden = hw.worldToScreen(object("pages/stage2/Level1").transform().position());
  ASSERT_GT(hidden.x, 840.0f) << "under the right bar";
  hw.pointerDown(hidden);
  hw.frames(1);
  hw.pointerUp(hidden);
  hw.frames(2);
  EXPECT_EQ(hw.world().sceneName(), "LevelSelect");
  EXPECT_FALSE(hasKey("CurrentLevel"));
  EXPECT_TRUE(played().empty());
  // The same button in view, on stage1, still takes its press.
  tap("pages/stage1/Level1");
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
  EXPECT_EQ(pref("CurrentLevel"), 0);
}

// A finger from design point `from` to `to` in six moves, then up: a swipe.
void swipe(platform::HeadlessWorld& hw, platform::Vec2 from, platform::Vec2 to) {
  hw.pointerDown(platform::HeadlessWorld::designToScreen(from.x, from.y));
  hw.frames(1);
  for (int k = 1; k <= 6; ++k) {
    const float t = k / 6.0f;
    hw.pointerMove(platform::HeadlessWorld::designToScreen(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    hw.frames(1);
  }
  hw.pointerUp(platform::HeadlessWorld::designToScreen(to.x, to.y));
  hw.frames(2);
}

// A sideways swipe over the pages acts as the arrows do, their click, lock and ends included;
// a short or upright one does nothing, and the tile it began on is not pressed.
TEST_F(LevelSelectInput, ASwipeOverThePagesTurnsThemAsTheArrowsDo) {
  struct Case {
    const char* what;
    platform::Vec2 from, to;  // design units
    int page;                 // the stored page after it (from page 0, or 1 for "back")
    std::vector<std::string> sounds;
  };
  const std::vector<std::string> click{"click"}, none{};
  const Case cases[]{
      {"to the left: the next page", {300, 300}, {200, 310}, 1, click},
      {"to the right on page 0: only the click", {200, 300}, {300, 300}, 0, click},
      {"shorter than 60 units: nothing", {300, 300}, {250, 300}, 0, none},
      {"mostly upright: nothing", {300, 300}, {220, 420}, 0, none},
      {"from a tile, 30 units: neither the tile nor a page", {82, 165}, {112, 165}, 0, none},
      {"begun off the pages (on the title): nothing", {300, 40}, {150, 40}, 0, none},
  };
  for (const Case& c : cases) {
    hw.prefs().setInt("CurrentStage", 0);
    open("LevelSelect");
    played();
    swipe(hw, c.from, c.to);
    EXPECT_EQ(pref("CurrentStage"), c.page) << c.what;
    EXPECT_EQ(played(), c.sounds) << c.what;
    hw.wait(0.5);  // the arrows' lock
    EXPECT_EQ(hw.world().sceneName(), "LevelSelect") << c.what;
  }
  // Within the slide's lock a second swipe only clicks.
  hw.prefs().setInt("CurrentStage", 0);
  open("LevelSelect");
  swipe(hw, {300, 300}, {200, 300});
  swipe(hw, {300, 300}, {200, 300});
  EXPECT_EQ(pref("CurrentStage"), 1);
  hw.wait(0.5);
  swipe(hw, {200, 300}, {300, 300});
  EXPECT_EQ(pref("CurrentStage"), 0) << "to the right: the previous page";
  // A tap that barely moves still starts its level.
  hw.wait(0.5);
  swipe(hw, {82, 165}, {90, 165});
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
}

// At an end of the pages the arrow that leads past it is drawn dimmed.
TEST_F(LevelSelectInput, TheArrowAtAnEndOfThePagesIsDimmed) {
  auto alpha = [&](const char* arrow) { return object(arrow).getComponent<platform::SpriteRenderer>()->color.a; };
  EXPECT_LT(alpha("Left"), 0.5f);
  EXPECT_EQ(alpha("Right"), 1.0f);
  for (int page = 1; page <= 5; ++page) {
    tap("Right");
    hw.wait(0.5);
  }
  ASSERT_EQ(pref("CurrentStage"), 5);
  EXPECT_EQ(alpha("Left"), 1.0f);
  EXPECT_LT(alpha("Right"), 0.5f);
}

// A press on a locked tile clicks and shakes its padlock, which comes to rest upright.
TEST_F(LevelSelectInput, ALockedTileShakesItsPadlock) {
  platform::GameObject& lock = object("pages/stage1/Level5/imgLock");
  tap("pages/stage1/Level5");
  EXPECT_EQ(played(), std::vector<std::string>{"click"});
  EXPECT_FALSE(hasKey("CurrentLevel"));
  hw.frames(2);
  EXPECT_NE(lock.transform().eulerAngles().z, 0);
  hw.wait(0.5);
  EXPECT_EQ(lock.transform().eulerAngles().z, 0);
}

}  // namespace
}  // namespace tracery::testing
