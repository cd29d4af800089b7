#include <climits>
#include <optional>
#include <string>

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

}  // namespace
}  // namespace tracery::testing
