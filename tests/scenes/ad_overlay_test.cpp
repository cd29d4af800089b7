#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "render_fixture.h"
#include "scenes/ad_overlay_view.h"
#include "scenes/ad_press_router.h"

namespace tracery::testing {
namespace {

namespace ads = platform::ads;
using Phase = platform::PointerSample::Phase;
using Target = AdPressRouter::Target;

// A press belongs to whoever it started on, until it lifts, whatever shows up meanwhile.
TEST(AdPressRouter, PressStaysWithItsOwner) {
  struct Step {
    Phase phase;
    bool advertTakes;
    Target want;
  };
  const std::vector<std::vector<Step>> cases{
      {{Phase::Down, false, Target::Game}, {Phase::Move, true, Target::Game}, {Phase::Up, true, Target::Game}},
      {{Phase::Down, true, Target::Advert}, {Phase::Move, false, Target::Advert}, {Phase::Up, false, Target::Advert}},
      // After a release the next press is decided afresh.
      {{Phase::Down, true, Target::Advert}, {Phase::Up, false, Target::Advert}, {Phase::Down, false, Target::Game}},
      // Moves and releases with no press go to the game (it ignores them).
      {{Phase::Move, true, Target::Game}, {Phase::Up, true, Target::Game}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    AdPressRouter router;
    for (std::size_t s = 0; s < cases[c].size(); ++s) {
      const Step& step = cases[c][s];
      EXPECT_EQ(router.route(step.phase, step.advertTakes), step.want) << "case " << c << " step " << s;
    }
  }
}

TEST(AdOverlayView, WhatTakesAPress) {
  ads::HouseBanner bottom;
  bottom.visible = true;
  bottom.heightFraction = 0.08;
  ads::HouseBanner top = bottom;
  top.position = ads::AdPosition::Top;
  ads::HouseBanner hidden = bottom;
  hidden.visible = false;
  const std::optional<ads::HouseOverlay> card = ads::HouseOverlay{};
  // The screens as the frame driver fits them: the bottom banner's strip kept free.
  const platform::FrameFit phone = platform::fitFrame({480, 800}, AdOverlayView::reservedBottom(bottom));
  const platform::FrameFit wide = platform::fitFrame({1200, 700}, AdOverlayView::reservedBottom(bottom));
  const platform::FrameFit plain = platform::fitFrame({480, 800});
  EXPECT_FLOAT_EQ(phone.reserved, 64);
  EXPECT_EQ(AdOverlayView::reservedBottom(top), 0) << "a top banner lies over the frame";
  EXPECT_FLOAT_EQ(AdOverlayView::reservedBottom(hidden), 0.08f) << "kept while none shows: the frame stays put";
  struct Case {
    const char* name;
    std::optional<ads::HouseOverlay> overlay;
    ads::HouseBanner banner;
    platform::FrameFit screen;
    platform::Vec2 at;
    bool takes;
  };
  const Case cases[]{
      {"full-screen advert, anywhere", card, hidden, plain, {240, 400}, true},
      {"full-screen advert, on a bar", card, hidden, wide, {10, 300}, true},
      {"bottom banner, on its strip", std::nullopt, bottom, phone, {240, 770}, true},
      {"bottom banner, above it", std::nullopt, bottom, phone, {240, 730}, false},
      {"bottom banner, the whole width of the screen", std::nullopt, bottom, wide, {5, 690}, true},
      {"bottom banner, beside the frame above it", std::nullopt, bottom, wide, {5, 600}, false},
      {"top banner, on its strip", std::nullopt, top, plain, {240, 30}, true},
      {"hidden banner", std::nullopt, hidden, phone, {240, 770}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdOverlayView::takesPress(c.overlay, c.banner, c.screen, c.at), c.takes) << c.name;
  }
}

TEST(AdOverlayView, FrameFractionAndSeconds) {
  EXPECT_EQ(AdOverlayView::frameFraction({-2.4f, 4.0f}), (platform::Vec2{0, 0}));
  EXPECT_EQ(AdOverlayView::frameFraction({2.4f, -4.0f}), (platform::Vec2{1, 1}));
  EXPECT_EQ(AdOverlayView::frameFraction({0, 0}), (platform::Vec2{0.5f, 0.5f}));
  const std::pair<double, int> seconds[]{{0, 0}, {-1, 0}, {0.01, 1}, {1.0, 1}, {1.5, 2}, {4.9999, 5}};
  for (auto [s, shown] : seconds) EXPECT_EQ(AdOverlayView::wholeSeconds(s), shown) << s;
  EXPECT_EQ(AdOverlayView::wholeSeconds(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The house network's adverts drawn over a scene: the banner strip at the bottom, then a
// full-screen card with its close control, countdown first, then the cross.
class AdOverlays : public RenderTest {
 protected:
  platform::Counted<ads::HouseNetwork> house = platform::makeCounted<ads::HouseNetwork>(
      ads::HouseNetworkSettings{0.1, 1.0, 1}, ads::HouseNetwork::Mode::Pumped);
  ads::AdRequest request = ads::AdRequest::Builder().build();
};

TEST_F(AdOverlays, BannerStripThenInterstitialCard) {
  hw.loadScene("MainMenu");
  render(house.get());
  const platform::Rgba8 bottomBefore = target.pixel(480, 1597);

  ads::BannerView banner("banner", ads::AdSize::fullWidth(), ads::AdPosition::Bottom, house);
  banner.loadAd(request);
  banner.show();
  house->advance(0.2);
  ASSERT_TRUE(house->banner().visible);
  render(house.get());
  // The strip along the screen's bottom edge, and the frame above it.
  const platform::FrameFit& fit = target.canvas().fit();
  EXPECT_FLOAT_EQ(fit.reserved, 0.08f * 1600);
  EXPECT_LE(fit.top + fit.height, 1600 - fit.reserved + 0.5f);
  for (const int x : {2, 480, 957}) {
    EXPECT_LE(distance(target.pixel(x, 1597), rgba(theme::kSurfaceColor)), 4) << x << " " << target.pixel(x, 1597);
  }
  EXPECT_NE(target.pixel(480, 1597), bottomBefore);

  ads::InterstitialAd interstitial("interstitial", house);
  interstitial.loadAd(request);
  house->advance(0.2);
  ASSERT_TRUE(interstitial.isLoaded());
  interstitial.show();
  house->advance(0);
  const auto overlay = house->overlay();
  ASSERT_TRUE(overlay);
  render(house.get());
  // The scene under the card is hidden: the Play button's place shows the card.
  EXPECT_LE(distance(pixel({-1.5f, 0.3f}), rgba(theme::kSurfaceColor)), 4) << pixel({-1.5f, 0.3f});
  // Outside the card the scene is all but covered.
  EXPECT_LE(distance(pixel({-2.3f, -3.0f}), rgba(theme::kBackground)), 6) << pixel({-2.3f, -3.0f});
  // The close control waits: its ring is drawn in the muted colour, then the cross in light.
  const auto& r = overlay->closeControl;
  const platform::Vec2 close{platform::kFrameLeft + static_cast<float>(r.x + r.width / 2) * platform::kFrameWidth,
                             platform::kFrameTop - static_cast<float>(r.y + r.height / 2) * platform::kFrameHeight};
  EXPECT_FALSE(house->tap(r.x + r.width / 2, r.y + r.height / 2) && !house->overlay());
  house->advance(ads::HouseNetwork::kInterstitialCloseDelay);
  ASSERT_TRUE(house->overlay()->closeEnabled);
  render(house.get());
  const platform::Rgba8 cross = pixel(close);
  EXPECT_LE(distance(cross, rgba(theme::kLabelColor)), 40) << cross;
  EXPECT_TRUE(house->tap(r.x + r.width / 2, r.y + r.height / 2));
  house->advance(0);
  EXPECT_FALSE(house->overlay());
}

TEST_F(AdOverlays, RewardedCountdownChangesOncePerSecond) {
  hw.prefs().setInt("CurrentLevel", 0);
  hw.loadScene("GameScene");
  ads::RewardedAd rewarded("rewarded", house);
  rewarded.loadAd(request);
  house->advance(0.2);
  ASSERT_TRUE(rewarded.isLoaded());
  rewarded.show();
  house->advance(0.1);
  platform::DrawList a, b;
  GameFrame::record(hw.world(), house.get(), a);
  house->advance(0.3);
  GameFrame::record(hw.world(), house.get(), b);
  EXPECT_TRUE(a == b) << "the countdown shows whole seconds";
  house->advance(1.0);
  GameFrame::record(hw.world(), house.get(), b);
  EXPECT_FALSE(a == b);
  render(house.get());
  EXPECT_GT(drawnShare(), 0.3);
}

}  // namespace
}  // namespace tracery::testing
