// The layout on real screens: every control of every scene the game registers, on the
// phones' portrait viewports (CSS px) and the desktop's default window, with the banner along
// the bottom edge as it shows there. Each control is tall enough for a finger (44 CSS px; 32
// window px on the desktop), lies inside the frame and above the banner, and overlaps no other
// control it shares a layer with (a modal panel or card is a layer of its own).

#include <cmath>
#include <string>
#include <vector>

#include "board/main_point.h"
#include "board/point.h"
#include "platform/ads/house_network.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/frame_fit.h"
#include "platform/modal.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

struct Viewport {
  const char* name;
  platform::Vec2 size;
  float minHeight;  // screen px
};
const Viewport kViewports[] = {
    {"360x640", {360, 640}, 44}, {"375x667", {375, 667}, 44},   {"390x844", {390, 844}, 44},
    {"412x915", {412, 915}, 44}, {"768x1024", {768, 1024}, 44}, {"desktop 450x750", {450, 750}, 32},
};

// A control's pressable rectangle in world units, and the modal object it belongs to (none:
// the screen itself).
struct Box {
  std::string name;
  float left, bottom, right, top;
  const platform::GameObject* layer;
};

const platform::GameObject* layerOf(const platform::GameObject& o) {
  for (const platform::GameObject* g = &o; g; g = g->parent()) {
    if (g->getComponent<platform::Modal>()) return g;
  }
  return nullptr;
}

std::vector<Box> controls(platform::World& w) {
  std::vector<Box> out;
  for (auto* b : w.findObjectsOfType<platform::Button>()) {
    if (!b->enabled) continue;
    const platform::Vec3 c = b->transform().position(), s = b->transform().lossyScale();
    const float hw = b->size.x * std::fabs(s.x) / 2, hh = b->size.y * std::fabs(s.y) / 2;
    if (!(hw > 0 && hh > 0)) continue;  // scaled to nothing: not on the screen
    out.push_back({b->gameObject().name(), c.x - hw, c.y - hh, c.x + hw, c.y + hh, layerOf(b->gameObject())});
  }
  for (auto* c : w.findObjectsOfType<platform::CircleCollider2D>()) {
    const platform::GameObject& o = c->gameObject();
    if (!c->enabled || o.getComponent<Point>() || o.getComponent<MainPoint>()) continue;  // the board's own
    const platform::Vec2 p = c->centre();
    out.push_back({o.name(), p.x - c->radius, p.y - c->radius, p.x + c->radius, p.y + c->radius, layerOf(o)});
  }
  return out;
}

// A control as large as the frame catches every press (a lesson's card): it has no size or
// margin to keep.
bool backdrop(const Box& b) {
  return b.right - b.left >= platform::kFrameWidth - 1e-3f && b.top - b.bottom >= platform::kFrameHeight - 1e-3f;
}

class Layout : public ScreenTest {
 protected:
  // Checks the scene on the screen as it stands, naming `where` in failures.
  void check(const Viewport& v, const std::string& where) {
    SCOPED_TRACE(where + " on " + v.name);
    platform::Camera* cam = hw.world().mainCamera();
    ASSERT_NE(cam, nullptr);
    const float banner = v.size.y * hw.world().reservedBottom();  // screen px from the bottom
    std::vector<Box> shown;
    for (const Box& b : controls(hw.world())) {
      if (b.left > platform::kFrameRight || b.right < platform::kFrameLeft) continue;  // the page beside
      shown.push_back(b);
      const platform::Vec3 low = cam->worldToScreenPoint({b.left, b.bottom, 0});
      const platform::Vec3 high = cam->worldToScreenPoint({b.right, b.top, 0});
      EXPECT_GE(low.y, banner - 1e-3f) << b.name << " is under the banner";
      EXPECT_LE(high.y, v.size.y + 1e-3f) << b.name;
      if (backdrop(b)) continue;
      EXPECT_GE(high.y - low.y, v.minHeight) << b.name << " is too low for a finger";
      EXPECT_GE(high.x - low.x, v.minHeight) << b.name << " is too narrow for a finger";
      EXPECT_GE(b.left, platform::kFrameLeft + 0.1f) << b.name;
      EXPECT_LE(b.right, platform::kFrameRight - 0.1f) << b.name;
      EXPECT_LE(b.top, platform::kFrameTop - 0.1f) << b.name;
      EXPECT_GE(b.bottom, platform::kFrameBottom + 0.1f) << b.name;
    }
    EXPECT_GE(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Box &a = shown[i], &b = shown[j];
        if (a.layer != b.layer) continue;
        const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
        EXPECT_FALSE(overlap) << a.name << " and " << b.name;
      }
    }
  }
};

TEST_F(Layout, EveryControlFitsAFingerAboveTheBannerOnEveryScreen) {
  const float banner = static_cast<float>(platform::ads::HouseNetwork::kBannerHeight);
  ASSERT_GE(gameScenes().size(), 4u);
  for (const Viewport& v : kViewports) {
    hw.world().setScreenSize(v.size);
    hw.world().setReservedBottom(banner);
    // The frame, and so every line and point, lies above the banner's strip.
    const platform::FrameFit fit = hw.world().screenFit();
    EXPECT_LE(fit.top + fit.height, v.size.y * (1 - banner) + 1e-3f) << v.name;
    for (const std::string& scene : gameScenes()) {
      open("MainMenu");
      open(scene);
      check(v, scene);
      if (scene != "GameScene") continue;
      // The finish panel, zoomed in.
      object("finishBg").transform().setLocalScale({73.125f, 73.125f, 1});
      check(v, "GameScene, finished");
    }
    // A level's first visit that shows a lesson's card over the board (nothing puts it away).
    hw.prefs().setInt("CurrentLevel", 18);
    open("GameScene");
    ASSERT_TRUE(hw.world().find("introCard"));
    check(v, "GameScene, the card of double lines");
    hw.prefs().setInt("CurrentLevel", 0);
  }
}

}  // namespace
}  // namespace tracery::testing
