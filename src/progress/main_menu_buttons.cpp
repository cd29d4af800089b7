#include "progress/main_menu_buttons.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "progress/game_manager.h"

namespace tracery {

void MainMenuButtons::describe(platform::TypeBuilder<MainMenuButtons>& t) {
  t.op("PlayButtonClick", &MainMenuButtons::PlayButtonClick)
      .op("LevelSelectButtonClick", &MainMenuButtons::LevelSelectButtonClick)
      .op("SettingsButtonClick", &MainMenuButtons::SettingsButtonClick);
}

void MainMenuButtons::start() {
  // Every call goes through the accessor: on the first visit the first one makes the sound
  // manager (and the game manager), the second the ads manager, whose own set-up runs only
  // at its start step, after these four calls.
  SoundManager::Instance().updateAudioState();
  AdsManager::Instance().LoadInterstitial();
  AdsManager::Instance().RequestAndLoadRewardedAd();
  AdsManager::Instance().ShowBannerAds();
}

void MainMenuButtons::PlayButtonClick() {
  SoundManager::Instance().audioClickPlay();
  GameManager::Instance().ReloadLevel();
}

void MainMenuButtons::LevelSelectButtonClick() {
  SoundManager::Instance().audioClickPlay();
  GameManager::Instance().GoTooLevelSelectScene();
}

void MainMenuButtons::SettingsButtonClick() { GameManager::Instance().GoTooSettingsScene(); }

}  // namespace tracery
