#pragma once
// Banner, interstitial and rewarded adverts; an earned reward skips the current level.
// (Public operations are final; the SDK wiring is being completed.)

#include <atomic>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace tracery {

class AdsManager final : public platform::ComponentOf<AdsManager> {
 public:
  static constexpr std::string_view typeName = "AdsManager";
  static void describe(platform::TypeBuilder<AdsManager>& t);

  // The live manager (logs every call), created on first use on "_AdsManager".
  static AdsManager& Instance();

  // Set-up: the SDK, the banner, the interstitial, the first loads.
  void start() override;

  // Loads the interstitial unless it is loaded.
  void LoadInterstitial();
  // Whether the interstitial is loaded.
  bool isInterstitialRedy();
  // Shows the interstitial `time` seconds later, if it is loaded then.
  void ShowInterstitialDelayed(float time);
  // Shows the interstitial if it is loaded.
  void ShowInterstitialAds();
  // Shows the banner.
  void ShowBannerAds();
  // Hides the banner.
  void HideBannerAds();
  // Requests and loads a new rewarded advert unless one is loaded.
  void RequestAndLoadRewardedAd();
  // Shows the rewarded advert.
  void ShowRewardedAd();

  // A rewarded advert finished loading since the last request.
  std::atomic<bool> isRewardedAdsLoaded{false};

  AdsManager() = default;
  AdsManager(const AdsManager&) : platform::ComponentOf<AdsManager>() {}

 private:
  static inline platform::Ref<AdsManager> instance;
};

}  // namespace tracery
