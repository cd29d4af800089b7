#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/button.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

class GameButtonsInput : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("MainMenu");
    open("GameScene");
    played();
  }
};

// With a rewarded advert loaded, skip shows it and leaves the level as it is: the ads manager
// moves on only once the reward is earned and the advert has closed.
TEST_F(GameButtonsInput, SkipWithALoadedRewardedAdvertLeavesTheLevel) {
  network->loadOk(platform::ads::AdFormat::Rewarded);
  hw.frames(1);
  tap("Skip");
  EXPECT_EQ(network->showing(), platform::ads::AdFormat::Rewarded);
  EXPECT_FALSE(hw.world().sceneLoadPending());
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
  EXPECT_FALSE(hasKey("CurrentLevel"));
  EXPECT_FALSE(hasKey("CurrentStage"));
  EXPECT_TRUE(played().empty());
}

// The in-play buttons lie under the figure and in front of the board: a press on one never
// reaches a point (the layout test keeps them on the screen and apart).
TEST_F(GameButtonsInput, InPlayButtonsStayClearOfTheFigure) {
  for (const char* name : {"Back", "Replay", "Hint", "Skip"}) {
    platform::GameObject& button = object(name);
    const platform::Vec3 at = button.transform().position();
    const float half = button.getComponent<platform::Button>()->size.y / 2;
    EXPECT_LT(at.y + half, -2.8f - 0.13f) << name;  // under the lowest point's disc (design y 680)
    EXPECT_LT(at.z, -1.0f) << name;                 // nearer than the points
  }
}

// Once the finish panel begins to zoom in it is modal: the buttons of the board behind it
// take no press (Skip would offer an advert to skip the level just won), its own do.
TEST_F(GameButtonsInput, TheFinishPanelHoldsThePressesOnceItZoomsIn) {
  auto screenOf = [&](const char* name) { return hw.worldToScreen(object(name).transform().position()); };
  hw.pointerDown(screenOf("point0"));
  hw.frames(2);
  for (const char* p : {"point1", "point2", "point0"}) {
    hw.pointerMove(screenOf(p));
    hw.frames(2);
  }
  hw.pointerUp(screenOf("point0"));
  hw.frames(1);
  ASSERT_EQ(pref("StateLevel1"), 2);
  played();
  for (const char* name : {"Skip", "Replay", "Back"}) {
    tap(name);
    EXPECT_FALSE(hw.world().sceneLoadPending()) << name;
    EXPECT_TRUE(played().empty()) << name;
  }
  hw.wait(0.3);
  tap("Next");
  EXPECT_EQ(pref("CurrentLevel"), 1);
  EXPECT_NE(hw.world().find("point3"), nullptr) << "level 2 is on the board";
}

// A tap on an object the scene lacks fails the test that asked for it; the binary and the
// tests after it go on.
TEST_F(GameButtonsInput, ATapOnAMissingObjectFailsOnlyThatTest) {
  EXPECT_THROW(tap("NoSuchButton"), std::runtime_error);
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
}

}  // namespace
}  // namespace tracery::testing
