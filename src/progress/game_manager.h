#pragma once
// The player's progress and the movement between screens. Holds nothing in memory: every
// query reads the preference store and every change writes it at once.

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace tracery {

class GameManager final : public platform::ComponentOf<GameManager> {
 public:
  static constexpr std::string_view typeName = "GameManager";
  static void describe(platform::TypeBuilder<GameManager>& t);

  // A level's stored state.
  enum LevelsStates { close = 0, opened = 1, passed = 2 };

  // The live manager, created on first use on an object that survives scene loads.
  static GameManager& Instance();
  // The name of the object that carries the manager.
  static inline const std::string containerName = "GameManager";

  // Unlocks level 1 on a fresh store; removes a stray manager placed in a scene.
  void start() override;

  // Stored state of level number `levelNumber` (0 when absent).
  int getLevelState(int levelNumber) const;
  // Writes `opened` only when the level is still closed.
  void setLevelAsOpened(int levelNumber);
  // Writes `passed`, whatever was stored.
  void setLevelAsPassed(int levelNumber);
  // Opens the level after the current one when it is still closed.
  void setNextLevelAsOpened();
  // The stored current level index (0 when absent).
  int getCurrentLevel() const;
  // Stores the current level index.
  void setCurrentLevel(int levelNumber);
  // The stored level-select page (0 when absent).
  int getCurrentStage() const;
  // Stores the level-select page.
  void setCurrentStage(int stageNumber);
  // The highest page index (5).
  int getStageCount() const;
  // Page + 1, wrapping from 5 to 0.
  void stageNext();
  // Page - 1, wrapping from 0 (or below) to 5.
  void stagePrevious();
  // Goes to the next level, or to the level-select screen after the last one.
  void nextLevel();
  // The same as nextLevel: the skipped level keeps its state.
  void skipCurrentLevel();
  // Loads the level scene again.
  void ReloadLevel();
  // Loads the main menu.
  void GoTooMainMenuScene();
  // Loads the level-select screen.
  void GoTooLevelSelectScene();
  // Loads the settings screen.
  void GoTooSettingsScene();
  // Reads any key of the preference store.
  int getPreferenceInt(const std::string& name, int defaultValue) const;
  // Writes any key of the preference store.
  void setPreferenceInt(const std::string& name, int value);

  // True while the finished level's clock stands; not persisted.
  bool isPause = false;

 private:
  void openNextLevel();
  // The key of a level's state: "StateLevel" and its number.
  std::string levelStateKey(int levelNumber) const;

  static inline platform::Ref<GameManager> instance;
  const std::string STATE_LEVEL = "StateLevel";
  const std::string CURRENT_STAGE = "CurrentStage";
  const std::string CURRENT_LEVEL = "CurrentLevel";
  static constexpr int stageCount = 5;
};

}  // namespace tracery
