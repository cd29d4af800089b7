#include <gtest/gtest.h>

#include "platform/backends/headless/headless_world.h"
#include "platform/button.h"

using namespace tracery::platform;

namespace {

TEST(ButtonTest, ScaledToNothingTakesNoPressEvenAtItsCentre) {
  HeadlessWorld hw;
  GameObject& panel = hw.world().createObject("panel");
  panel.transform().setLocalScale({0, 0, 1});
  auto& b = hw.world().createObject("Next", &panel).addComponent<Button>();
  EXPECT_FALSE(b.contains({0, 0}));
  panel.transform().setLocalScale({1, 1, 1});
  EXPECT_TRUE(b.contains({0, 0}));
}

}  // namespace
