/*
 * Exercises the sound manager on a headless world, judging it by the play events the audio device
 * records and by the state of its sources. The fixture turns those events into clip names and
 * empties the record on each reading, so every expectation covers only what started since the one
 * before. The tests set the stored switches, ask for the manager and then play effects, refresh it
 * or change scenes.
 */
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/backends/headless/headless_world.h"
#include "scenes/scenes.h"

using namespace tracery;
using platform::HeadlessAudioDevice;
using platform::HeadlessWorld;

namespace {

struct SoundManagerTest : ::testing::Test {
  void SetUp() override { registerScenes(); }
  // Names of the clips started since the last call.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (auto& e : hw.audio().events()) {
      if (e.kind == HeadlessAudioDevice::Event::Kind::Play) out.push_back(e.clip);
    }
    // Without this, a later reading would report the same clips again.
    hw.audio().clearEvents();
    return out;
  }
  bool musicPlaying() { return SoundManager::Instance().bgMusic->isPlaying(); }
  HeadlessWorld hw;
};

// Neither switch is stored here and sound is on, whereas a stored 0 turns it off.
TEST_F(SoundManagerTest, FreshStoreStartsMusicAtCreationAndPlaysEffectsAtHalfVolume) {
  SoundManager& sm = SoundManager::Instance();
  EXPECT_EQ(played(), std::vector<std::string>{"music"});
  EXPECT_EQ(hw.world().find("_AudioManager"), &sm.gameObject());
  sm.audioClickPlay();
  sm.audioErrorPlay();
  sm.audioTouchPlay();
  sm.audioPerfectPlay();
  EXPECT_EQ(played(), (std::vector<std::string>{"click", "error", "touch", "perfect"}));
  EXPECT_FLOAT_EQ(sm.audioClick->volume, 0.5f);
}

struct SwitchCase {
  int stored;
  bool on;
};

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, OnlyExactlyOneMeansOn) {
  const SwitchCase c = GetParam();
  // Stored before the first Instance() call, because creating the manager already starts the music
  // when its switch is on.
  hw.prefs().setInt("Sound", c.stored);
  hw.prefs().setInt("BgMusic", c.stored);
  SoundManager& sm = SoundManager::Instance();
  // A marker unlike the 0.5 that playing sets: it becomes 0.5 with the switch at 1 and stays 0.9
  // otherwise.
  sm.audioTouch->volume = 0.9f;
  sm.audioTouchPlay();
  EXPECT_EQ(musicPlaying(), c.on);
  EXPECT_EQ(played(), c.on ? (std::vector<std::string>{"music", "touch"}) : std::vector<std::string>{});
  // A silenced effect leaves its source's volume alone.
  EXPECT_FLOAT_EQ(sm.audioTouch->volume, c.on ? 0.5f : 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSwitchTest,
                         ::testing::Values(SwitchCase{1, true}, SwitchCase{-1, false}, SwitchCase{0, false},
                                           SwitchCase{2, false}));

TEST_F(SoundManagerTest, RefreshNeverRestartsMusicAndFollowsTheSwitch) {
  SoundManager& sm = SoundManager::Instance();
  // Drops the music start caused by creation, so the next reading shows only what the refresh
  // does.
  played();
  sm.updateAudioState();
  EXPECT_TRUE(played().empty());  // still the first voice
  EXPECT_TRUE(musicPlaying());
  hw.prefs().setInt("BgMusic", -1);
  sm.updateAudioState();
  EXPECT_FALSE(musicPlaying());
  hw.prefs().setInt("BgMusic", 1);
  sm.updateAudioState();
  EXPECT_TRUE(musicPlaying());
  // One start for the whole off and on cycle: switching off records none, switching on records
  // one.
  EXPECT_EQ(played(), std::vector<std::string>{"music"});
}

TEST_F(SoundManagerTest, OneManagerFromOneTemplateLoadSurvivingSceneLoads) {
  SoundManager& a = SoundManager::Instance();
  SoundManager& b = SoundManager::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(hw.world().resourceBuildCount("AudioManager"), 1);
  hw.loadScene("MainMenu");
  EXPECT_EQ(&SoundManager::Instance(), &a);
  EXPECT_TRUE(musicPlaying());
  // With the manager's object destroyed, the next Instance() must make another under the same
  // name. The build count staying at 1 shows that the template already loaded is used again.
  hw.world().destroy(a.gameObject());
  SoundManager& c = SoundManager::Instance();
  EXPECT_NE(hw.world().find("_AudioManager"), nullptr);
  EXPECT_EQ(&c.gameObject(), hw.world().find("_AudioManager"));
  EXPECT_EQ(hw.world().resourceBuildCount("AudioManager"), 1);
}

}  // namespace
