// Where a press goes: colliders with finger-sized touch targets (nearest camera first, then
// nearest centre), modal panels that keep presses to themselves, and buttons that a press
// moving too far does not click. Driven through the headless world's pointer samples.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/headless/headless_world.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/modal.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

// Writes its object's name when a press lands on it, or when its button clicks it.
struct Took final : ComponentOf<Took> {
  static constexpr std::string_view typeName = "Took";
  static void describe(TypeBuilder<Took>& t) { t.op("clicked", &Took::clicked); }
  static inline std::vector<std::string>* journal = nullptr;
  void onPointerDown() override { journal->push_back(gameObject().name()); }
  void clicked() { journal->push_back(gameObject().name() + " clicked"); }
};

struct PressRouting : ::testing::Test {
  void SetUp() override {
    Took::journal = &journal;
    w().createObject("camera").addComponent<Camera>().transform().setPosition({0, 0, -10});
  }
  World& w() { return hw.world(); }
  // A collider of radius 0.05 at (x, y, z), its touch target as given.
  GameObject& target(const std::string& name, float x, float y, float z, float worldUnits, float pixels) {
    GameObject& o = w().createObject(name);
    o.transform().setPosition({x, y, z});
    auto& c = o.addComponent<CircleCollider2D>();
    c.radius = 0.05f;
    c.touchTarget = worldUnits;
    c.touchTargetPixels = pixels;
    o.addComponent<Took>();
    return o;
  }
  // Who took a press (and release) at world point (x, y); "" for nobody.
  std::string pressAt(float x, float y) {
    journal.clear();
    const Vec2 s = hw.worldToScreen({x, y, 0});
    hw.pointerDown(s);
    hw.frames(1);
    hw.pointerUp(s);
    hw.frames(1);
    std::string out;
    for (const std::string& j : journal) out += (out.empty() ? "" : ", ") + j;
    return out;
  }
  HeadlessWorld hw;
  std::vector<std::string> journal;
};

TEST_F(PressRouting, TouchTargetsReachBeyondTheColliderAndTheNearestCentreWins) {
  target("a", 0, 0, -1, 0.28f, 22);
  target("b", 0.4f, 0, -1, 0.28f, 22);
  target("tip", 0.1f, 0, -0.5f, 0, 0);  // farther from the camera
  struct Case {
    float x, y;
    const char* taker;
  };
  const Case cases[]{
      {0.0f, 0.25f, "a"},   // well outside a's 0.05, inside its 0.28
      {0.0f, 0.30f, ""},    // beyond every target
      {0.19f, 0.0f, "a"},   // both targets: a's centre is nearer
      {0.21f, 0.0f, "b"},   // both targets: b's centre is nearer
      {0.1f, 0.0f, "a"},    // on the tip, inside a's target: the nearer depth wins
  };
  for (const Case& c : cases) EXPECT_EQ(pressAt(c.x, c.y), c.taker) << c.x << " " << c.y;
}

TEST_F(PressRouting, APixelTargetWinsOnASmallScreen) {
  target("a", 0, 0, -1, 0.28f, 22);
  // 480 x 800: 100 px to a unit, so 22 px is 0.22 and the 0.28 reaches further.
  EXPECT_EQ(pressAt(0, 0.27f), "a");
  EXPECT_EQ(pressAt(0, 0.31f), "");
  // 120 x 200: 25 px to a unit, so 22 px reaches 0.88.
  w().setScreenSize({120, 200});
  EXPECT_EQ(pressAt(0, 0.8f), "a");
  EXPECT_EQ(pressAt(0, 0.95f), "");
}

TEST_F(PressRouting, AShowingModalKeepsPressesToItself) {
  target("point", 1, 1, -1, 0.28f, 0);
  GameObject& panel = w().createObject("panel");
  panel.addComponent<Modal>();
  panel.transform().setLocalScale({0, 0, 1});
  GameObject& inner = w().createObject("inner", &panel);
  inner.transform().setLocalPosition({0, 0, -3});
  inner.addComponent<Button>().bind(inner.addComponent<Took>(), "clicked");
  hw.frames(1);

  EXPECT_EQ(pressAt(1, 1), "point");  // scaled to nothing: not modal yet
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(pressAt(1, 1), "");  // growing in: the board behind takes nothing
  EXPECT_EQ(pressAt(0, 0), "inner, inner clicked");
  panel.setActive(false);
  EXPECT_EQ(pressAt(1, 1), "point");
}

TEST_F(PressRouting, APressThatTravelsTooFarDoesNotClick) {
  GameObject& tile = w().createObject("tile");
  auto& button = tile.addComponent<Button>();
  button.size = {1, 1, 0};
  button.maxTravel = 0.2f;
  button.bind(tile.addComponent<Took>(), "clicked");
  hw.frames(1);
  for (const float away : {0.15f, 0.3f}) {
    journal.clear();
    hw.pointerDown(hw.worldToScreen({0, 0, 0}));
    hw.frames(1);
    hw.pointerMove(hw.worldToScreen({away, 0, 0}));
    hw.frames(1);
    hw.pointerUp(hw.worldToScreen({0.05f, 0, 0}));  // back over the button
    hw.frames(1);
    const bool clicked = journal == std::vector<std::string>{"tile", "tile clicked"};
    EXPECT_EQ(clicked, away < 0.2f) << away;
  }
  EXPECT_EQ(w().input().presses(), 2);
  EXPECT_EQ(w().input().releases(), 2);
}

}  // namespace
