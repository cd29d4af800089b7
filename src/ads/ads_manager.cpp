#include "ads/ads_manager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tracery {

using platform::World;

void AdsManager::describe(platform::TypeBuilder<AdsManager>& t) {
  t.accessor(&AdsManager::Instance);
  t.op("LoadInterstitial", &AdsManager::LoadInterstitial)
      .op("isInterstitialRedy", &AdsManager::isInterstitialRedy)
      .op("ShowInterstitialDelayed", &AdsManager::ShowInterstitialDelayed)
      .op("ShowInterstitialAds", &AdsManager::ShowInterstitialAds)
      .op("ShowBannerAds", &AdsManager::ShowBannerAds)
      .op("HideBannerAds", &AdsManager::HideBannerAds)
      .op("RequestAndLoadRewardedAd", &AdsManager::RequestAndLoadRewardedAd)
      .op("ShowRewardedAd", &AdsManager::ShowRewardedAd);
}

AdsManager& AdsManager::Instance() {
  platform::logLine("AdsManager.Instance call");
  if (AdsManager* live = instance.get()) return *live;
  World& world = World::current();
  platform::GameObject& holder = world.createObject("_AdsManager");
  AdsManager& made = holder.addComponent<AdsManager>();
  instance = platform::Ref<AdsManager>(made);
  world.dontDestroyOnLoad(holder);
  return made;
}

// Placeholder bodies until the advertising SDK is wired in.
void AdsManager::start() {}
void AdsManager::LoadInterstitial() {}
bool AdsManager::isInterstitialRedy() { return false; }
void AdsManager::ShowInterstitialDelayed(float time) { world().invoke(*this, "ShowInterstitialAds", time); }
void AdsManager::ShowInterstitialAds() {}
void AdsManager::ShowBannerAds() {}
void AdsManager::HideBannerAds() {}
void AdsManager::RequestAndLoadRewardedAd() {}
void AdsManager::ShowRewardedAd() {}

}  // namespace tracery
