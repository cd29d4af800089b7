#include <cmath>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/collider_2d.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

// A control's pressable rectangle in world units.
struct Box {
  std::string name;
  float left, bottom, right, top;
};

Box boxOf(const platform::Button& b) {
  const platform::Vec3 c = b.transform().position();
  const platform::Vec3 s = b.transform().lossyScale();
  const float hw = b.size.x * std::fabs(s.x) / 2, hh = b.size.y * std::fabs(s.y) / 2;
  return {b.gameObject().name(), c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

Box boxOf(const platform::CircleCollider2D& c) {
  const platform::Vec2 p = c.centre();
  return {c.gameObject().name(), p.x - c.radius, p.y - c.radius, p.x + c.radius, p.y + c.radius};
}

class Layout : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

// Every control of a screen lies inside the design frame, clear of its sides and of the
// banner's strip at the bottom, and no two overlap (a press always has one clear owner).
// Controls beyond the frame's sides are the page waiting beside the one in view.
TEST_P(Layout, ControlsFitTheFrameWithoutOverlapping) {
  open("MainMenu");
  open(GetParam());
  if (platform::GameObject* panel = hw.world().find("finishBg")) {
    panel->transform().setLocalScale({73.125f, 73.125f, 1});  // the finish panel, zoomed in
  }
  std::vector<Box> boxes;
  for (auto* b : hw.world().findObjectsOfType<platform::Button>()) boxes.push_back(boxOf(*b));
  for (auto* c : hw.world().findObjectsOfType<platform::CircleCollider2D>()) {
    if (c->gameObject().name() == "Sound" || c->gameObject().name() == "BgMusic") boxes.push_back(boxOf(*c));
  }
  std::vector<Box> inView;
  for (const Box& b : boxes) {
    if (b.left > 2.4f || b.right < -2.4f) continue;
    inView.push_back(b);
    EXPECT_GE(b.left, -2.4f + 0.1f) << b.name;
    EXPECT_LE(b.right, 2.4f - 0.1f) << b.name;
    EXPECT_LE(b.top, 4.0f - 0.1f) << b.name;
    EXPECT_GE(b.bottom, -4.0f + 0.6f) << b.name;
  }
  EXPECT_GE(inView.size(), 3u);
  for (std::size_t i = 0; i < inView.size(); ++i) {
    for (std::size_t j = i + 1; j < inView.size(); ++j) {
      const Box &a = inView[i], &b = inView[j];
      const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
      EXPECT_FALSE(overlap) << a.name << " and " << b.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::Values("MainMenu", "LevelSelect", "Settings", "GameScene", "Editor"));

}  // namespace
}  // namespace tracery::testing
