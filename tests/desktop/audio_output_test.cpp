#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/audio_clip.h"
#include "platform/audio_mixer.h"
#include "platform/backends/sdl/sdl_audio_output.h"

namespace tracery::platform {
namespace {

// With no audio device the game plays on in silence, and sounds still end when they would.
TEST(SdlAudioOutput, NoDeviceIsSilenceNotFailure) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioMixer mixer(22050);
  SdlAudioOutput out(mixer);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(out.playing());
  EXPECT_FALSE(out.problem().empty());

  AudioClip clip{"blip", 22050, std::vector<std::int16_t>(2205, 1000)};  // 0.1 s
  const AudioDevice::Voice once = mixer.play(clip, 1.0f, false);
  const AudioDevice::Voice looped = mixer.play(clip, 1.0f, true);
  ASSERT_NE(once, 0u);
  out.pump(0.05);
  EXPECT_TRUE(mixer.isPlaying(once));
  for (int i = 0; i < 10; ++i) out.pump(1.0 / 60);
  EXPECT_FALSE(mixer.isPlaying(once));
  EXPECT_TRUE(mixer.isPlaying(looped));
  out.pump(-1);  // ignored
  out.pump(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(mixer.isPlaying(looped));
}

}  // namespace
}  // namespace tracery::platform
