#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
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

// The in-play buttons lie in front of the board: a press on one never reaches a point.
TEST_F(GameButtonsInput, InPlayButtonsStayClearOfTheFigureAndTheBanner) {
  for (const char* name : {"Back", "Replay", "Skip"}) {
    const platform::Vec3 at = object(name).transform().position();
    EXPECT_LT(at.y + 0.22f, -2.8f - 0.13f) << name;  // under the lowest point (design y 680)
    EXPECT_GT(at.y - 0.22f, -4.0f + 0.6f) << name;   // above the banner
    EXPECT_LT(at.z, -1.0f) << name;                  // nearer than the points
  }
}

// A tap on an object the scene lacks fails the test that asked for it; the binary and the
// tests after it go on.
TEST_F(GameButtonsInput, ATapOnAMissingObjectFailsOnlyThatTest) {
  EXPECT_THROW(tap("NoSuchButton"), std::runtime_error);
  EXPECT_EQ(hw.world().sceneName(), "GameScene");
}

}  // namespace
}  // namespace tracery::testing
