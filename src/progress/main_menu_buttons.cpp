#include "progress/main_menu_buttons.h"

#include "ads/ads_manager.h"
#include "audio/sound_manager.h"
#include "levels/variables.h"
#include "platform/figure_links.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_manager.h"
#include "progress/play_session.h"
#include "progress/records.h"

namespace tracery {

void MainMenuButtons::describe(platform::TypeBuilder<MainMenuButtons>& t) {
  t.field("dailyLabel", &MainMenuButtons::dailyLabel)
      .field("starsLabel", &MainMenuButtons::starsLabel)
      .field("streakLabel", &MainMenuButtons::streakLabel)
      .field("noticeLabel", &MainMenuButtons::noticeLabel)
      .op("PlayButtonClick", &MainMenuButtons::PlayButtonClick)
      .op("LevelSelectButtonClick", &MainMenuButtons::LevelSelectButtonClick)
      .op("SettingsButtonClick", &MainMenuButtons::SettingsButtonClick)
      .op("DailyButtonClick", &MainMenuButtons::DailyButtonClick)
      .op("CreateButtonClick", &MainMenuButtons::CreateButtonClick);
}

void MainMenuButtons::start() {
  // Every call goes through the accessor: on the first visit the first one makes the sound
  // manager (and the game manager), the second the ads manager, whose own set-up runs only
  // at its start step, after these four calls.
  SoundManager::Instance().updateAudioState();
  AdsManager::Instance().LoadInterstitial();
  AdsManager::Instance().RequestAndLoadRewardedAd();
  AdsManager::Instance().ShowBannerAds();

  // A figure played before ends here: Play and the level buttons play the catalogue.
  if (PlaySession* session = PlaySession::live()) session->end();
  GameManager& gm = GameManager::Instance();
  const int today = PlaySession::today(world());
  const int levels = static_cast<int>(Variables::Instance().arrLevels.size());
  if (auto* label = dailyLabel.get()) label->text = PlaySession::dailyLabel(today);
  if (auto* label = starsLabel.get()) label->text = "Stars : " + std::to_string(starsWon(gm, levels)) + " / " + std::to_string(levels);
  if (auto* label = streakLabel.get()) label->text = "Streak : " + std::to_string(dailyStreak(gm, today));
  if (auto* label = noticeLabel.get()) label->gameObject().setActive(false);

  // The figure of the link the game was opened with, once; a refused one says so here.
  if (const std::string code = world().figureLinks().takeOpening(); !code.empty()) {
    if (PlaySession::Instance().playShared(code)) return;
    if (auto* label = noticeLabel.get()) {
      label->gameObject().setActive(true);
      for (auto* records : {starsLabel.get(), streakLabel.get()}) {
        if (records) records->gameObject().setActive(false);
      }
    }
  }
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

void MainMenuButtons::DailyButtonClick() {
  SoundManager::Instance().audioClickPlay();
  PlaySession::Instance().playDaily();
}

void MainMenuButtons::CreateButtonClick() {
  SoundManager::Instance().audioClickPlay();
  world().loadScene("Editor");
}

}  // namespace tracery
