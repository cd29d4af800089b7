#pragma once
// A headless world whose adverts go to a ManualNetwork, with the scenes a skip loads stubbed
// (so a skip is seen in the stored current level, not in a built level scene).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/manual_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/log.h"
#include "platform/scene_registry.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery::testing {

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    for (const char* scene : {"GameScene", "LevelSelect"}) {
      platform::SceneRegistry::addScene(scene, [](platform::World&) {});
    }
    platform::ads::MobileAds::setNetwork(network);
    platform::Log::get().clear();
  }
  ~AdsFixture() override { platform::ads::MobileAds::setNetwork(nullptr); }

  // Creates the manager and runs its set-up (its start step, at the next frame).
  AdsManager& setUpManager() {
    AdsManager& manager = AdsManager::Instance();
    hw.frames(1);
    return manager;
  }

  // Runs `event` on a thread of its own, as an SDK delivers, and waits for it.
  static void fromOtherThread(const std::function<void()>& event) {
    std::thread delivery(event);
    delivery.join();
  }

  // The one load of `format` waiting (the test expects exactly one).
  platform::Counted<platform::ads::Advert> onlyPending(platform::ads::AdFormat format) {
    auto pending = network->takePending(format);
    EXPECT_EQ(pending.size(), 1u) << "loads of " << platform::ads::adFormatName(format);
    return pending.empty() ? nullptr : pending.back();
  }

  int currentLevel() { return hw.prefs().getInt("CurrentLevel", 0); }

  // Lines logged since the fixture began.
  static std::vector<std::string> logged() { return platform::Log::get().lines(); }

  platform::Counted<ManualNetwork> network = platform::makeCounted<ManualNetwork>();
  platform::HeadlessWorld hw;
};

}  // namespace tracery::testing
