#pragma once
// The game's scenes on a headless world, driven through the real input path: pointer samples
// at the screen positions of named objects, frames in between.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/mobile_ads.h"
#include "platform/ads/scripted_network.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/required.h"
#include "platform/world.h"
#include "scenes/scenes.h"

namespace tracery::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerScenes();
    // Adverts go to a network that does nothing until told (the ads manager sets itself up
    // against whatever network is installed).
    platform::ads::MobileAds::setNetwork(network);
    platform::ads::MobileAds::setMainThreadDispatcher(&hw.world().dispatcher());
    platform::Log::get().clear();
  }
  void TearDown() override {
    platform::ads::MobileAds::setMainThreadDispatcher(nullptr);
    platform::ads::MobileAds::setNetwork(nullptr);
  }

  // Opens scene `name` and runs until its components have started.
  void open(const std::string& name) { hw.loadScene(name); }
  // The active object at `path` ("pages/stage1/Level3"); fails the test when there is none.
  platform::GameObject& object(const std::string& path) {
    return required(hw.world().find(path), "no active object " + path);
  }
  // A finger down and up on the object at `path` (one frame each), then one more frame for a
  // scene it loads to start.
  void tap(const std::string& path) {
    const platform::Vec2 at = hw.worldToScreen(object(path).transform().position());
    hw.pointerDown(at);
    hw.frames(1);
    hw.pointerUp(at);
    hw.frames(2);
  }
  // The effects and music started since the last call, by clip name.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& e : hw.audio().events()) {
      if (e.kind == platform::HeadlessAudioDevice::Event::Kind::Play) out.push_back(e.clip);
    }
    hw.audio().clearEvents();
    return out;
  }
  bool hasKey(const std::string& key) { return hw.prefs().hasKey(key); }
  int pref(const std::string& key) { return hw.prefs().getInt(key, 0); }

  platform::Counted<platform::ads::ScriptedNetwork> network = platform::makeCounted<platform::ads::ScriptedNetwork>();
  platform::HeadlessWorld hw;
};

}  // namespace tracery::testing
