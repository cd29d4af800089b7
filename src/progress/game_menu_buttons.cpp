#include "progress/game_menu_buttons.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "progress/game_manager.h"

namespace tracery {

void GameMenuButtons::describe(platform::TypeBuilder<GameMenuButtons>& t) {
  t.op("BackBottonClick", &GameMenuButtons::BackBottonClick)
      .op("ReloadLevelButtonClick", &GameMenuButtons::ReloadLevelButtonClick)
      .op("NextLevelButton", &GameMenuButtons::NextLevelButton)
      .op("skipButton", &GameMenuButtons::skipButton);
}

void GameMenuButtons::start() {
  if (!AdsManager::Instance().isInterstitialRedy()) AdsManager::Instance().LoadInterstitial();
  AdsManager::Instance().ShowBannerAds();
}

void GameMenuButtons::BackBottonClick() {
  GameManager::Instance().GoTooLevelSelectScene();
  SoundManager::Instance().audioClickPlay();
}

void GameMenuButtons::ReloadLevelButtonClick() {
  GameManager::Instance().ReloadLevel();
  SoundManager::Instance().audioErrorPlay();
}

void GameMenuButtons::NextLevelButton() { GameManager::Instance().nextLevel(); }

void GameMenuButtons::skipButton() {
  // Not the flag alone: it also reads true while a rewarded advert shows, or after a replaced
  // request loaded while the current one still loads, and a press must never do nothing.
  if (AdsManager::Instance().canShowRewardedAd()) {
    // The level moves on only when the advert closes after an earned reward.
    AdsManager::Instance().ShowRewardedAd();
    return;
  }
  AdsManager::Instance().ShowInterstitialAds();
  GameManager::Instance().skipCurrentLevel();
}

}  // namespace tracery
