#pragma once
// The game's scenes on a headless world, drawn by the desktop canvas into the offscreen
// software renderer, so tests read the pixels a player would see.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/house_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/scripted_network.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/backends/sdl/offscreen.h"
#include "platform/draw_list.h"
#include "platform/frame_fit.h"
#include "platform/world.h"
#include "scenes/game_frame.h"
#include "scenes/scenes.h"
#include "scenes/theme.h"

namespace tracery::platform {
inline std::ostream& operator<<(std::ostream& os, Rgba8 c) {
  return os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}
}  // namespace tracery::platform

namespace tracery::testing {

// A colour as 8-bit channels.
inline platform::Rgba8 rgba(platform::Color c) {
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Largest difference over the colour channels.
inline int distance(platform::Rgba8 a, platform::Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerScenes();
    platform::ads::MobileAds::setNetwork(network);
    platform::ads::MobileAds::setMainThreadDispatcher(&hw.world().dispatcher());
  }
  void TearDown() override {
    platform::ads::MobileAds::setMainThreadDispatcher(nullptr);
    platform::ads::MobileAds::setNetwork(nullptr);
  }

  // Draws the current frame (with the adverts of `house` above it, when given).
  void render(const platform::ads::HouseNetwork* house = nullptr) {
    platform::DrawList frame;
    GameFrame::record(hw.world(), house, frame);
    frame.replay(target.canvas());
  }
  // The pixel under world point `p`.
  platform::Rgba8 pixel(platform::Vec2 p) {
    const platform::Vec2 s = platform::worldToSurface(target.canvas().fit(), p);
    return target.pixel(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
  }
  // The share of the frame's pixels that differ from the background.
  double drawnShare() {
    const platform::Rgba8 bg = rgba(theme::kBackground);
    long drawn = 0, all = 0;
    for (int y = 0; y < target.height(); y += 2) {
      for (int x = 0; x < target.width(); x += 2) {
        ++all;
        if (distance(target.pixel(x, y), bg) > 12) ++drawn;
      }
    }
    return static_cast<double>(drawn) / static_cast<double>(all);
  }

  platform::Counted<platform::ads::ScriptedNetwork> network = platform::makeCounted<platform::ads::ScriptedNetwork>();
  platform::HeadlessWorld hw;
  platform::OffscreenTarget target;  // 960 x 1600, twice the design frame
};

}  // namespace tracery::testing
