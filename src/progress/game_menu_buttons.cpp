#include "progress/game_menu_buttons.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "platform/figure_links.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"

namespace tracery {

void GameMenuButtons::describe(platform::TypeBuilder<GameMenuButtons>& t) {
  t.op("BackBottonClick", &GameMenuButtons::BackBottonClick)
      .op("ReloadLevelButtonClick", &GameMenuButtons::ReloadLevelButtonClick)
      .op("NextLevelButton", &GameMenuButtons::NextLevelButton)
      .op("skipButton", &GameMenuButtons::skipButton)
      .op("ShareButtonClick", &GameMenuButtons::ShareButtonClick);
}

void GameMenuButtons::start() {
  if (!AdsManager::Instance().isInterstitialRedy()) AdsManager::Instance().LoadInterstitial();
  AdsManager::Instance().ShowBannerAds();
}

void GameMenuButtons::BackBottonClick() {
  if (PlaySession::playingFigure()) PlaySession::live()->leave();
  else GameManager::Instance().GoTooLevelSelectScene();
  SoundManager::Instance().audioClickPlay();
}

void GameMenuButtons::ReloadLevelButtonClick() {
  GameManager::Instance().ReloadLevel();
  SoundManager::Instance().audioErrorPlay();
}

void GameMenuButtons::NextLevelButton() {
  if (PlaySession::playingFigure()) PlaySession::live()->leave();
  else GameManager::Instance().nextLevel();
}

void GameMenuButtons::skipButton() {
  if (PlaySession::playingFigure()) {
    PlaySession::live()->leave();
    return;
  }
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

void GameMenuButtons::ShareButtonClick() {
  SoundManager::Instance().audioClickPlay();
  if (PlaySession::playingFigure()) world().figureLinks().share(PlaySession::live()->code);
}

}  // namespace tracery
