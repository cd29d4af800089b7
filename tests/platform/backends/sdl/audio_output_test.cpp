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

namespace tracery::platform {
namespace {

// With a device (SDL's dummy one, which pulls samples in real time on its own thread) the
// mixer is played by the device's callback, and a one-shot sound ends by itself.
TEST(SdlAudioOutput, DeviceCallbackPlaysTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer(22050);
  {
    SdlAudioOutput out(mixer);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(out.playing()) << out.problem();
    AudioClip clip{"blip", 22050, std::vector<std::int16_t>(1103, 1000)};  // 0.05 s
    const AudioDevice::Voice voice = mixer.play(clip, 1.0f, false);
    ASSERT_NE(voice, 0u);
    out.pump(10);  // a device plays: nothing to do
    for (int waited = 0; mixer.isPlaying(voice) && waited < 5000; waited += 10) SDL_Delay(10);
    EXPECT_FALSE(mixer.isPlaying(voice));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the output started the subsystem and stopped it
}

}  // namespace
}  // namespace tracery::platform
