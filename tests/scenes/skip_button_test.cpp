// Skip pressed at every point of the rewarded advert's cycle does something: it puts a
// rewarded advert on screen, or, when none can show, skips the level at once (after a loaded
// interstitial, if there is one). Pressed through the real input path.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "ads/ads_manager.h"
#include "platform/ads/ad_types.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

using platform::ads::AdFormat;

struct SkipCase {
  const char* name;
  // Brings the rewarded advert to the point of the cycle (the level scene is open, the
  // rewarded load of set-up waiting).
  std::function<void(platform::HeadlessWorld&, platform::ads::ScriptedNetwork&)> reach;
  bool showsRewarded;  // else the level is skipped at once
};

void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

class SkipButton : public ScreenTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    open("MainMenu");
    open("GameScene");
  }
};

TEST_P(SkipButton, EveryPressHasAnEffect) {
  GetParam().reach(hw, *network);
  const std::optional<AdFormat> before = network->showing();
  tap("Skip");
  if (GetParam().showsRewarded) {
    EXPECT_FALSE(before);
    EXPECT_EQ(network->showing(), AdFormat::Rewarded);
    EXPECT_FALSE(hasKey("CurrentLevel")) << "the level waits for the reward and the close";
  } else {
    EXPECT_EQ(pref("CurrentLevel"), 1) << "skipped at once";
    EXPECT_EQ(hw.world().sceneName(), "GameScene");
    EXPECT_EQ(network->showing(), before) << "no rewarded advert was put on screen";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cycle, SkipButton,
    ::testing::Values(
        SkipCase{"NothingLoaded", [](platform::HeadlessWorld&, platform::ads::ScriptedNetwork&) {}, false},
        // A replaced request's late load sets the flag while the current advert still loads.
        SkipCase{"AReplacedRequestLoaded",
                 [](platform::HeadlessWorld&, platform::ads::ScriptedNetwork&) { AdsManager::Instance().isRewardedAdsLoaded = true; },
                 false},
        SkipCase{"CurrentLoaded",
                 [](platform::HeadlessWorld& hw, platform::ads::ScriptedNetwork& n) {
                   n.loadOk(AdFormat::Rewarded);
                   hw.frames(1);
                 },
                 true},
        // The advert on screen still reads as loaded by the flag.
        SkipCase{"Showing",
                 [](platform::HeadlessWorld& hw, platform::ads::ScriptedNetwork& n) {
                   n.loadOk(AdFormat::Rewarded);
                   hw.frames(1);
                   AdsManager::Instance().ShowRewardedAd();
                 },
                 false},
        // Closed without a reward: a new advert is requested and still loads.
        SkipCase{"Closed",
                 [](platform::HeadlessWorld& hw, platform::ads::ScriptedNetwork& n) {
                   n.loadOk(AdFormat::Rewarded);
                   hw.frames(1);
                   AdsManager::Instance().ShowRewardedAd();
                   n.close();
                   hw.frames(1);
                 },
                 false}),
    [](const ::testing::TestParamInfo<SkipCase>& c) { return c.param.name; });

}  // namespace
}  // namespace tracery::testing
