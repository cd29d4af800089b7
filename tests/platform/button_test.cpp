/*
 * Checks buttons in a headless world, first by asking the hit test directly and then by sending
 * pointer presses through whole frames. The click test binds a button to a handler by name, clones
 * the object and counts the clicks that reach each copy.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/headless_world.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

TEST(ButtonTest, ScaledToNothingTakesNoPressEvenAtItsCentre) {
  HeadlessWorld hw;
  GameObject& panel = hw.world().createObject("panel");
  panel.transform().setLocalScale({0, 0, 1});
  // The button keeps its own scale; the zero comes from its parent panel, so the hit test has to
  // use the combined scale.
  auto& b = hw.world().createObject("Next", &panel).addComponent<Button>();
  EXPECT_FALSE(b.contains({0, 0}));
  panel.transform().setLocalScale({1, 1, 1});
  EXPECT_TRUE(b.contains({0, 0}));
}

}  // namespace

// Counts the clicks its object's button sends it.
struct ClickCounter final : ComponentOf<ClickCounter> {
  static constexpr std::string_view typeName = "ClickCounter";
  static void describe(TypeBuilder<ClickCounter>& t) { t.op("hit", &ClickCounter::hit); }
  void hit() { ++clicks; }
  int clicks = 0;
};

TEST(ButtonTest, ACloneFiresItsOwnHandlerNotItsTemplates) {
  HeadlessWorld hw;
  World& w = hw.world();
  w.createObject("camera").addComponent<Camera>().transform().setPosition({0, 0, -10});
  GameObject& tmpl = w.createObject("tmpl");
  tmpl.transform().setPosition({-1.5f, 0, 0});
  ClickCounter& original = tmpl.addComponent<ClickCounter>();
  tmpl.addComponent<Button>().bind(original, "hit");
  GameObject& clone = w.instantiate(tmpl);
  clone.transform().setPosition({1.5f, 0, 0});
  hw.frames(1);

  // The clone is pressed first. Had its button kept the template's handler, the counts would end
  // at 0 and 2 instead of 1 and 1.
  for (GameObject* pressed : {&clone, &tmpl}) {
    const Vec2 at = hw.worldToScreen(pressed->transform().position());
    hw.pointerDown(at);
    hw.frames(1);
    hw.pointerUp(at);
    hw.frames(1);
  }
  EXPECT_EQ(clone.getComponent<ClickCounter>()->clicks, 1);
  EXPECT_EQ(original.clicks, 1);
}
