/*
 * Checks the progress rules of GameManager against a preference store: level states (0 closed, 1
 * opened, 2 passed), the current level's index, the page of the level list, and the manager's own
 * life as a single surviving object. A test puts numbers into a CountingStore, which the headless
 * world hands to the manager, calls an operation, then compares the stored values and often the
 * count of writes per key. Most tests begin with started(), because the manager's start step may
 * write level 1's state and would blur those counts. Levels are numbered from 1 in the state keys,
 * while the current level is an index from 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "platform/world.h"
#include "progress/counting_store.h"
#include "progress/game_manager.h"
#include "scenes/scenes.h"

using namespace tracery;
using platform::HeadlessWorld;

namespace {

struct GameManagerTest : ::testing::Test {
  void SetUp() override {
    // The scenes have to be known before a test or an operation asks for one by name.
    registerScenes();
    platform::Log::get().clear();
  }
  // The manager, made and past its start step, with the write counts forgotten.
  GameManager& started() {
    // Makes the manager if there is none yet; the frame after it runs the start step, whose write
    // is then wiped from the counts.
    GameManager& gm = GameManager::Instance();
    hw.frames(1);
    store.writes.clear();
    return gm;
  }
  // Tells a missing key from a stored 0, which the manager's own getters both report as 0.
  std::optional<int> stored(const std::string& key) {
    if (!store.hasKey(key)) return std::nullopt;
    return store.getInt(key, 0);
  }
  // An empty value leaves the key as it is and does not remove it, so it stands for a missing key
  // only while nothing has been stored there. A preset counts as a write too, so clear the counts
  // after it.
  void preset(const std::string& key, std::optional<int> value) {
    if (value) store.setInt(key, *value);
  }
  // Declared before the world, which reads and writes it, so that it is built first and destroyed
  // last.
  CountingStore store;
  HeadlessWorld hw{store};
};

TEST_F(GameManagerTest, FreshStoreReadsZeroUntilTheStartStepOpensLevelOne) {
  GameManager& gm = GameManager::Instance();
  for (int n = 1; n <= 121; ++n) EXPECT_EQ(gm.getLevelState(n), 0) << n;
  EXPECT_EQ(gm.getCurrentLevel(), 0);
  EXPECT_EQ(gm.getCurrentStage(), 0);
  EXPECT_TRUE(store.writes.empty()) << "reads never write";
  hw.frames(1);
  EXPECT_EQ(gm.getLevelState(1), GameManager::opened);
  // The whole map is compared, so this also shows that no other key was written.
  EXPECT_EQ(store.writes, (std::map<std::string, int>{{"StateLevel1", 1}}));
  EXPECT_EQ(gm.getStageCount(), 5);
  EXPECT_FALSE(gm.isPause);
}

TEST_F(GameManagerTest, StartStepLeavesAnyStoredStateOfLevelOne) {
  for (int state : {1, 2, 7, -1}) {
    // The newest world is the current one, so Instance() below makes its manager in this world and
    // not in the fixture's. It brings a store of its own, which is why the state is set through
    // its prefs.
    HeadlessWorld other;
    other.prefs().setInt("StateLevel1", state);
    GameManager::Instance();
    other.frames(1);
    EXPECT_EQ(other.prefs().getInt("StateLevel1", 0), state);
  }
}

// before is the stored state, or nothing for a missing key; writes is how often the level's key
// may be written by the one call.
struct OpenCase {
  std::optional<int> before;
  int after;
  int writes;
};

class SetLevelAsOpenedTest : public GameManagerTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SetLevelAsOpenedTest, WritesOpenedOnlyOverClosed) {
  const OpenCase c = GetParam();
  GameManager& gm = started();
  preset("StateLevel9", c.before);
  store.writes.clear();
  gm.setLevelAsOpened(9);
  EXPECT_EQ(stored("StateLevel9"), c.after);
  // Indexing the map adds a 0 for a key that was never written, which is just what the rows
  // without a write expect.
  EXPECT_EQ(store.writes["StateLevel9"], c.writes);
}

// A missing key and a 0 both count as closed and get one write. Anything else stays, including 7
// and -1, which are no known state: the test is for closed, not for a smaller number.
INSTANTIATE_TEST_SUITE_P(States, SetLevelAsOpenedTest,
                         ::testing::Values(OpenCase{std::nullopt, 1, 1}, OpenCase{0, 1, 1}, OpenCase{1, 1, 0},
                                           OpenCase{2, 2, 0}, OpenCase{7, 7, 0}, OpenCase{-1, -1, 0}));

TEST_F(GameManagerTest, SetLevelAsPassedWritesTwoWhateverWasStored) {
  GameManager& gm = started();
  for (std::optional<int> before : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1},
                                    std::optional<int>{2}, std::optional<int>{7}}) {
    // The missing key has to come first in the list: after that round the key exists, and the
    // other rounds overwrite it.
    preset("StateLevel30", before);
    gm.setLevelAsPassed(30);
    EXPECT_EQ(stored("StateLevel30"), 2);
    gm.setLevelAsOpened(30);  // a passed level is never set back to opened
    EXPECT_EQ(stored("StateLevel30"), 2);
  }
}

// current is an index from 0, and scene is where the move ends up.
struct NextCase {
  std::optional<int> current;
  int stageBefore;
  int currentAfter;
  int stageAfter;
  const char* scene;
};

class NextLevelTest : public GameManagerTest,
                      public ::testing::WithParamInterface<std::tuple<bool, NextCase>> {};

// nextLevel and skipCurrentLevel are one algorithm under two names.
TEST_P(NextLevelTest, MovesOnOrGoesToLevelSelectWithoutTouchingLevelStates) {
  // skip picks which of the two names is called, so each row runs once with either.
  const auto [skip, c] = GetParam();
  GameManager& gm = started();
  preset("CurrentLevel", c.current);
  store.setInt("CurrentStage", c.stageBefore);
  store.writes.clear();
  skip ? gm.skipCurrentLevel() : gm.nextLevel();
  // The rows that end in LevelSelect are those at or past the last index, where the move must not
  // write.
  const bool stays = std::string(c.scene) == "LevelSelect";
  // Only the current level and its page are written, and nothing at all after the last level.
  std::map<std::string, int> want;
  if (!stays) want = {{"CurrentLevel", 1}, {"CurrentStage", 1}};
  EXPECT_EQ(store.writes, want);
  // A missing index reads as 0, the same way the manager reads it.
  EXPECT_EQ(stored("CurrentLevel").value_or(0), c.currentAfter);
  EXPECT_EQ(stored("CurrentStage"), c.stageAfter);
  hw.frames(2);  // the load, then the new scene's start steps (the board reads the index)
  EXPECT_EQ(hw.world().sceneName(), c.scene);
}

// The new page is the new index divided by 20, cut towards zero: 18 more steps inside a page
// change nothing, but 19 to 20 turns to page 1 and 118 to 119 gives page 5. From 119 on nothing is
// stored, so INT_MAX is never raised and cannot overflow. Negative indices are not corrected: -1
// moves to 0, and INT_MIN + 1 gives a negative page.
INSTANTIATE_TEST_SUITE_P(
    Indices, NextLevelTest,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(NextCase{std::nullopt, 3, 1, 0, "GameScene"}, NextCase{0, 3, 1, 0, "GameScene"},
                                         NextCase{19, 0, 20, 1, "GameScene"}, NextCase{118, 0, 119, 5, "GameScene"},
                                         NextCase{119, 3, 119, 3, "LevelSelect"},
                                         NextCase{120, 3, 120, 3, "LevelSelect"},
                                         NextCase{INT_MAX, 3, INT_MAX, 3, "LevelSelect"},
                                         NextCase{-1, 3, 0, 0, "GameScene"},
                                         NextCase{INT_MIN, 3, INT_MIN + 1, (INT_MIN + 1) / 20, "GameScene"})));

// An empty key marks a row where no next level exists, and the test then skips the key's checks.
struct OpenNextCase {
  int current;
  std::optional<int> stateBefore;  // of level number current + 2
  std::string key;                 // that level's key
  std::optional<int> stateAfter;
};

class SetNextLevelAsOpenedTest : public GameManagerTest, public ::testing::WithParamInterface<OpenNextCase> {};

TEST_P(SetNextLevelAsOpenedTest, LogsTheIndexAndOpensTheLevelAfterIt) {
  const OpenNextCase c = GetParam();
  GameManager& gm = started();
  store.setInt("CurrentLevel", c.current);
  if (!c.key.empty()) preset(c.key, c.stateBefore);
  platform::Log::get().clear();
  gm.setNextLevelAsOpened();
  // Exactly one line is expected, with the index as stored and before any range check, so it
  // appears even where nothing is opened.
  EXPECT_EQ(platform::Log::get().lines(), std::vector<std::string>{"currentLevel= " + std::to_string(c.current)});
  if (!c.key.empty()) {
    EXPECT_EQ(stored(c.key), c.stateAfter);
  }
}

// The level after index i has number i + 2, since numbers run one ahead of indices: 0 opens level
// 2, 119 opens 121 and -1 opens level 1. For INT_MAX and INT_MAX - 1 that sum does not fit an int.
// States other than closed stay, as with setLevelAsOpened.
INSTANTIATE_TEST_SUITE_P(
    Indices, SetNextLevelAsOpenedTest,
    ::testing::Values(OpenNextCase{0, std::nullopt, "StateLevel2", 1}, OpenNextCase{0, 2, "StateLevel2", 2},
                      OpenNextCase{0, 1, "StateLevel2", 1}, OpenNextCase{0, 7, "StateLevel2", 7},
                      OpenNextCase{119, std::nullopt, "StateLevel121", 1},
                      OpenNextCase{-1, std::nullopt, "StateLevel1", 1},
                      // Near the top of the range the next number does not exist: nothing is opened.
                      OpenNextCase{INT_MAX, std::nullopt, "", std::nullopt},
                      OpenNextCase{INT_MAX - 1, std::nullopt, "", std::nullopt},
                      OpenNextCase{INT_MIN, std::nullopt, "StateLevel-2147483646", 1}));

// The rows above have no key to look at for these two indices; here the empty write map shows that
// no level under a wrapped-around number was opened instead.
TEST_F(GameManagerTest, NoIndexOpensAnythingButTheLevelAfterIt) {
  GameManager& gm = started();
  for (int current : {INT_MAX, INT_MAX - 1}) {
    store.setInt("CurrentLevel", current);
    store.writes.clear();
    gm.setNextLevelAsOpened();
    EXPECT_TRUE(store.writes.empty()) << current;
  }
}

// next and previous are the pages expected after one step either way from before.
struct StageCase {
  std::optional<int> before;
  int next;
  int previous;
};

class StageTest : public GameManagerTest, public ::testing::WithParamInterface<std::tuple<bool, StageCase>> {};

TEST_P(StageTest, PagesWrapAtBothEnds) {
  const auto [forward, c] = GetParam();
  GameManager& gm = started();
  preset("CurrentStage", c.before);
  forward ? gm.stageNext() : gm.stagePrevious();
  EXPECT_EQ(stored("CurrentStage"), forward ? c.next : c.previous);
}

// Pages run from 0 to 5. Forward, 5 and anything above it goes to 0, and lower values rise by one;
// backward, 0 and anything below it goes to 5, and higher values drop by one. Values out of range
// are stepped, not clamped, so 99 goes back to 98 and -3 goes on to -2. The wraps also keep
// INT_MAX and INT_MIN from overflowing.
INSTANTIATE_TEST_SUITE_P(Stages, StageTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(StageCase{std::nullopt, 1, 5}, StageCase{0, 1, 5}, StageCase{1, 2, 0},
                                           StageCase{4, 5, 3}, StageCase{5, 0, 4}, StageCase{6, 0, 5},
                                           StageCase{99, 0, 98}, StageCase{-3, -2, 5}, StageCase{-1, 0, 5},
                                           StageCase{INT_MAX, 0, INT_MAX - 1}, StageCase{INT_MIN, INT_MIN + 1, 5})));

TEST_F(GameManagerTest, InstanceIsOneSurvivingManagerAndIsRemadeAfterItIsDestroyed) {
  GameManager& first = GameManager::Instance();
  EXPECT_EQ(&GameManager::Instance(), &first);
  EXPECT_EQ(first.gameObject().name(), "GameManager");
  // The load clears the old scene's objects, so the same address afterwards means that the manager
  // outlived it.
  hw.loadScene("MainMenu");
  EXPECT_EQ(&GameManager::Instance(), &first);
  EXPECT_EQ(hw.world().findAll("GameManager").size(), 1u);

  // Holds a reference, because a plain address could be used again by the new object and would not
  // tell whether the old one is dead.
  platform::Ref<platform::GameObject> oldObject(first.gameObject());
  hw.world().destroy(first.gameObject());
  GameManager& second = GameManager::Instance();
  EXPECT_FALSE(oldObject);
  EXPECT_NE(second.handle(), platform::Ref<GameManager>(first).handle());
  EXPECT_EQ(second.gameObject().name(), "GameManager");
  // A remade manager has to be marked as surviving again, or the load below would take it away.
  EXPECT_TRUE(second.gameObject().survivesSceneLoad());
  hw.loadScene("Settings");
  EXPECT_EQ(&GameManager::Instance(), &second);
}

TEST_F(GameManagerTest, HoldsNoProgressInMemoryAndDoesNotStoreThePause) {
  GameManager& gm = started();
  // Written straight to the store, behind the manager's back: the getters can only be right if
  // they read the store at each call.
  store.setInt("StateLevel4", 2);
  store.setInt("CurrentLevel", 33);
  store.setInt("CurrentStage", 1);
  EXPECT_EQ(gm.getLevelState(4), 2);
  EXPECT_EQ(gm.getCurrentLevel(), 33);
  EXPECT_EQ(gm.getCurrentStage(), 1);
  store.writes.clear();
  gm.isPause = true;
  hw.frames(1);
  EXPECT_TRUE(store.writes.empty());
}

// liveManagerFirst says whether a proper manager is running before the extra one appears, and
// componentStays whether the extra one is alive after its start step.
struct StrayCase {
  const char* objectName;
  bool liveManagerFirst;
  bool componentStays;
};

class StrayManagerTest : public GameManagerTest, public ::testing::WithParamInterface<StrayCase> {};

// The start step tests the carrying object's name, not the component's identity.
TEST_P(StrayManagerTest, StartStepKeepsOrRemovesAManagerPlacedInAScene) {
  const StrayCase c = GetParam();
  if (c.liveManagerFirst) started();
  platform::GameObject& holder = hw.world().createObject(c.objectName);
  // Watched through a reference, since the component may be gone after the frame.
  platform::Ref<GameManager> stray(holder.addComponent<GameManager>());
  platform::Ref<platform::GameObject> holderRef(holder);
  hw.frames(1);
  EXPECT_EQ(stray.alive(), c.componentStays);
  EXPECT_TRUE(holderRef) << "only the component is removed";
  // Whatever happened, the accessor answers with a live manager on "GameManager".
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.gameObject().name(), "GameManager");
  // Level 1 is open in each of these cases, so taking an extra manager away does not leave a fresh
  // store without a playable level.
  EXPECT_EQ(gm.getLevelState(1), GameManager::opened);
}

// Under another name the extra manager goes, whether or not a proper one is running. Under
// "GameManager" it stays if one was running first and goes if none was.
INSTANTIATE_TEST_SUITE_P(Placements, StrayManagerTest,
                         ::testing::Values(StrayCase{"Other", true, false}, StrayCase{"Other", false, false},
                                           StrayCase{"GameManager", true, true},
                                           StrayCase{"GameManager", false, false}));

struct HostileCase {
  const char* key;
  int value;
};

class HostileValueTest : public GameManagerTest, public ::testing::WithParamInterface<HostileCase> {};

// Stored values out of every range: each screen opens and runs, the manager's operations act
// as they are defined for such values, and nothing reads out of bounds (run under ASan).
TEST_P(HostileValueTest, EveryScreenAndOperationCopes) {
  const HostileCase c = GetParam();
  store.setInt(c.key, c.value);
  // Steps of 7 from 1 reach 8, 15 and so on up to 120, which spreads the unknown state 7 over all
  // pages of levels; level 8 is looked at again at the end.
  for (int n = 1; n <= 120; n += 7) store.setInt("StateLevel" + std::to_string(n), 7);
  GameManager& gm = started();
  EXPECT_EQ(stored(c.key), c.value) << "stored values are not corrected";
  for (const char* scene : {"MainMenu", "LevelSelect", "GameScene", "Settings"}) {
    // Set again for each screen, so each one opens on the odd value even if the one before it
    // stored another.
    store.setInt(c.key, c.value);
    hw.loadScene(scene);
    hw.frames(30);
    EXPECT_EQ(hw.world().sceneName(), scene);
  }
  // The operations run one after the other without a reset, so the later ones work on what the
  // earlier ones stored.
  store.setInt(c.key, c.value);
  gm.nextLevel();
  gm.setNextLevelAsOpened();
  gm.stageNext();
  gm.stagePrevious();
  hw.frames(30);
  // The manager made before the scene loads still answers, and an unknown state has come through
  // all screens and operations unchanged.
  EXPECT_EQ(gm.getLevelState(8), 7);
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValueTest,
                         ::testing::Values(HostileCase{"CurrentLevel", -1}, HostileCase{"CurrentLevel", 120},
                                           HostileCase{"CurrentLevel", INT_MAX}, HostileCase{"CurrentLevel", INT_MIN},
                                           HostileCase{"CurrentStage", -3}, HostileCase{"CurrentStage", 6},
                                           HostileCase{"CurrentStage", 99}, HostileCase{"StateLevel1", 7}));

// Uses no fixture, because the fixture's world would be alive and current, and the call would then
// succeed.
TEST(GameManagerDeathTest, InstanceWithNoWorldStopsWithAMessageNamingTheCause) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GameManager::Instance(), "World::current\\(\\) called with no world alive");
  // Two worlds ending out of order once left a freed world current.
  EXPECT_DEATH(
      {
        platform::MemoryPreferenceStore store;
        auto a = std::make_unique<platform::World>(store);
        auto b = std::make_unique<platform::World>(store);
        a.reset();
        b.reset();
        GameManager::Instance();
      },
      "World::current\\(\\) called with no world alive");
}

}  // namespace
