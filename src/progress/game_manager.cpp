/*
 * Keeps the player's progress in the preference store and loads the scenes it leads to. Progress
 * goes through getPreferenceInt and setPreferenceInt, never through a field. Level numbers count
 * from 1 while the current level is an index from 0, so index 4 is level 5. Opening a level and
 * moving to it are separate: nextLevel writes no level state, so setNextLevelAsOpened has to run
 * before it, while the index still names the finished level.
 */
#include "progress/game_manager.h"

#include <cstdint>

#include "levels/variables.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tracery {

using platform::World;

void GameManager::describe(platform::TypeBuilder<GameManager>& t) {
  t.accessor(&GameManager::Instance);
  t.field("isPause", &GameManager::isPause)
      .op("getLevelState", &GameManager::getLevelState)
      .op("setLevelAsOpened", &GameManager::setLevelAsOpened)
      .op("setLevelAsPassed", &GameManager::setLevelAsPassed)
      .op("setNextLevelAsOpened", &GameManager::setNextLevelAsOpened)
      .op("getCurrentLevel", &GameManager::getCurrentLevel)
      .op("setCurrentLevel", &GameManager::setCurrentLevel)
      .op("getCurrentStage", &GameManager::getCurrentStage)
      .op("setCurrentStage", &GameManager::setCurrentStage)
      .op("getStageCount", &GameManager::getStageCount)
      .op("stageNext", &GameManager::stageNext)
      .op("stagePrevious", &GameManager::stagePrevious)
      .op("nextLevel", &GameManager::nextLevel)
      .op("skipCurrentLevel", &GameManager::skipCurrentLevel)
      .op("ReloadLevel", &GameManager::ReloadLevel)
      .op("GoTooMainMenuScene", &GameManager::GoTooMainMenuScene)
      .op("GoTooLevelSelectScene", &GameManager::GoTooLevelSelectScene)
      .op("GoTooSettingsScene", &GameManager::GoTooSettingsScene)
      .op("getPreferenceInt", &GameManager::getPreferenceInt)
      .op("setPreferenceInt", &GameManager::setPreferenceInt);
}

GameManager& GameManager::Instance() {
  // When the reference no longer yields a manager, a fresh one is built; stored progress is
  // unaffected, as none of it lives in the object.
  if (GameManager* live = instance.get()) return *live;
  World& world = World::current();
  platform::GameObject& holder = world.createObject(containerName);
  world.dontDestroyOnLoad(holder);
  GameManager& made = holder.addComponent<GameManager>();
  instance = platform::Ref<GameManager>(made);
  return made;
}

void GameManager::start() {
  if (getLevelState(1) == close) setLevelAsOpened(1);
  // The manager built by Instance passes here because its object is named from containerName. One
  // on an object with another name makes sure a live manager exists, then removes itself.
  if (instance.alive() && gameObject().name() == "GameManager") return;
  Instance();
  world().destroy(*this);
}

std::string GameManager::levelStateKey(int levelNumber) const { return STATE_LEVEL + std::to_string(levelNumber); }

int GameManager::getLevelState(int levelNumber) const {
  return getPreferenceInt(levelStateKey(levelNumber), close);
}

void GameManager::setLevelAsOpened(int levelNumber) {
  // Writing only over a closed state keeps a replay from turning passed (2) back into opened (1).
  if (getLevelState(levelNumber) != close) return;
  setPreferenceInt(levelStateKey(levelNumber), opened);
}

void GameManager::setLevelAsPassed(int levelNumber) {
  setPreferenceInt(levelStateKey(levelNumber), passed);
}

// Index i is level i + 1, so the level after it is i + 2: index 4 is level 5 and opens level 6.
void GameManager::setNextLevelAsOpened() {
  const int i = getCurrentLevel();
  platform::logLine("currentLevel= " + std::to_string(i));
  // Computed in 64 bits: a hostile stored index near the top of the range must not overflow.
  const long long next = static_cast<long long>(i) + 2;
  if (next > INT32_MAX) return;
  if (getLevelState(static_cast<int>(next)) == close) setLevelAsOpened(static_cast<int>(next));
}

int GameManager::getCurrentLevel() const { return getPreferenceInt(CURRENT_LEVEL, 0); }
void GameManager::setCurrentLevel(int levelNumber) { setPreferenceInt(CURRENT_LEVEL, levelNumber); }
int GameManager::getCurrentStage() const { return getPreferenceInt(CURRENT_STAGE, 0); }
void GameManager::setCurrentStage(int stageNumber) { setPreferenceInt(CURRENT_STAGE, stageNumber); }
int GameManager::getStageCount() const { return stageCount; }

void GameManager::stageNext() {
  const int s = getCurrentStage();
  // Pages run from 0 to 5, so stageCount is the last page, not the number of pages.
  setCurrentStage(s > stageCount - 1 ? 0 : s + 1);
}

void GameManager::stagePrevious() {
  const int s = getCurrentStage();
  setCurrentStage(s <= 0 ? stageCount : s - 1);
}

void GameManager::openNextLevel() {
  const int i = getCurrentLevel();
  setCurrentLevel(i + 1);
  // Twenty levels fill a page: going from index 19 to 20 stores page 1, whose first level is 21.
  setCurrentStage((i + 1) / 20);
}

void GameManager::nextLevel() {
  const int i = getCurrentLevel();
  const int count = static_cast<int>(Variables::Instance().arrLevels.size());
  // With 120 levels, index 119 is the last and leaves for level select with the stored index
  // unchanged. Getting past this test also means i + 1 in openNextLevel cannot overflow.
  if (i >= count - 1) {
    GoTooLevelSelectScene();
    return;
  }
  openNextLevel();
  world().loadScene("GameScene");
}

void GameManager::skipCurrentLevel() { nextLevel(); }

void GameManager::ReloadLevel() { world().loadScene("GameScene"); }
void GameManager::GoTooMainMenuScene() { world().loadScene("MainMenu"); }
void GameManager::GoTooLevelSelectScene() { world().loadScene("LevelSelect"); }
void GameManager::GoTooSettingsScene() { world().loadScene("Settings"); }

int GameManager::getPreferenceInt(const std::string& name, int defaultValue) const {
  return world().prefs().getInt(name, defaultValue);
}

void GameManager::setPreferenceInt(const std::string& name, int value) { world().prefs().setInt(name, value); }

}  // namespace tracery
