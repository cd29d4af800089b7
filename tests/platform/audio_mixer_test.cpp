// The software mixer: sums and saturates, loops seamlessly, fades on stop and volume changes,
// frees finished voices, and stays race-free with a mixing thread beside the main thread.

#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace tracery::platform {
namespace {

constexpr int kRate = 22050;

AudioClip clipOf(std::vector<std::int16_t> samples, int rate = kRate) {
  AudioClip clip;
  clip.name = "test";
  clip.sampleRate = rate;
  clip.samples = std::move(samples);
  return clip;
}

AudioClip constant(std::int16_t value, int frames, int rate = kRate) {
  return clipOf(std::vector<std::int16_t>(std::size_t(frames), value), rate);
}

// The buffer starts out filled with a non-zero value, so a mixer that added to the old contents,
// or left frames unwritten when nothing plays, would show up in the results.
std::vector<std::int16_t> mixed(AudioMixer& mixer, int frames) {
  std::vector<std::int16_t> out(std::size_t(frames), 12345);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, SumsVoicesAndSaturates) {
  // The third and fourth cases sum to 40000 and -40000 and must stop at the 16-bit limits instead
  // of wrapping round. In the last one a NaN volume and a negative volume both count as silence,
  // so the sum is 0.
  const struct {
    std::int16_t a;
    float volumeA;
    std::int16_t b;
    float volumeB;
    int expected;
  } cases[] = {{10000, 1.0f, 12000, 1.0f, 22000},  {10000, 0.5f, 12000, 0.5f, 11000},
               {20000, 1.0f, 20000, 1.0f, 32767},  {-20000, 1.0f, -20000, 1.0f, -32768},
               {30000, 1.0f, -30000, 1.0f, 0},      {32767, 3.0f, 0, 1.0f, 32767},
               {20000, std::numeric_limits<float>::quiet_NaN(), 1000, -1.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "*" << c.volumeA << " + " << c.b << "*" << c.volumeB);
    AudioMixer mixer(kRate);
    const AudioClip a = constant(c.a, 1000);
    const AudioClip b = constant(c.b, 1000);
    ASSERT_NE(mixer.play(a, c.volumeA, false), 0u);
    ASSERT_NE(mixer.play(b, c.volumeB, false), 0u);
    // 600 frames stay within the 1000 of each one-shot, so neither voice ends. The expected value
    // holds from the first frame on: a new voice starts at its full volume with no fade-in.
    for (std::int16_t v : mixed(mixer, 600)) ASSERT_EQ(v, c.expected);
  }
}

TEST(AudioMixer, LoopWrapsSeamlesslyAcrossMixCalls) {
  AudioMixer mixer(kRate);
  const AudioClip clip = clipOf({1000, 2000, 3000, 4000, 5000});
  const auto voice = mixer.play(clip, 1.0f, true);
  // Three frames stop in the middle of the five-frame clip, so the next call has to go on at 4000.
  // Frame 3 gives 1000 * (1 + 3) = 4000, and frame 5 is back at 1000.
  std::vector<std::int16_t> out = mixed(mixer, 3);
  for (std::int16_t v : mixed(mixer, 600)) out.push_back(v);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 1000 * (1 + int(i % 5))) << "frame " << i;
  EXPECT_TRUE(mixer.isPlaying(voice));
}

TEST(AudioMixer, OneShotEndsInSilenceAndFreesItsVoice) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(1000, 100);
  const auto voice = mixer.play(clip, 1.0f, false);
  EXPECT_TRUE(mixer.isPlaying(voice));
  const auto out = mixed(mixer, 150);
  for (int i = 0; i < 150; ++i) ASSERT_EQ(out[std::size_t(i)], i < 100 ? 1000 : 0) << "frame " << i;
  EXPECT_FALSE(mixer.isPlaying(voice));
  // Many more one-shots than slots, one after another: each finished one makes room.
  for (int i = 0; i < 3 * AudioMixer::kMaxVoices; ++i) {
    const auto next = mixer.play(clip, 1.0f, false);
    ASSERT_NE(next, 0u) << "play " << i;
    // Exactly the length of the clip: the voice must count as finished once its last frame is
    // mixed, without a further call to notice the end.
    mixed(mixer, 100);
    ASSERT_FALSE(mixer.isPlaying(next));
  }
}

TEST(AudioMixer, RefusesAVoiceWhenEverySlotIsBusyUntilOneIsFree) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(10, 64);
  std::vector<AudioDevice::Voice> voices;
  // Looping voices never end by themselves, so the slots stay taken until one is stopped.
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) voices.push_back(mixer.play(clip, 1.0f, true));
  for (auto v : voices) ASSERT_NE(v, 0u);
  EXPECT_EQ(mixer.play(clip, 1.0f, true), 0u);
  mixer.stop(voices[7]);
  EXPECT_EQ(mixer.play(clip, 1.0f, true), 0u) << "a fading voice still holds its slot";
  // The slot comes free only through mixing, which carries the fade to its end; twice the ramp and
  // two frames leave a margin.
  mixed(mixer, 2 * mixer.rampFrames() + 2);
  const auto again = mixer.play(clip, 1.0f, true);
  EXPECT_NE(again, 0u);
  // A caller that still holds the old id must not reach the voice that came after it.
  EXPECT_NE(again, voices[7]) << "a new voice gets a new id";
  EXPECT_FALSE(mixer.isPlaying(voices[7]));
  EXPECT_TRUE(mixer.isPlaying(again));
}

TEST(AudioMixer, StopFadesOutQuicklyInsteadOfCutting) {
  AudioMixer mixer(kRate);
  EXPECT_LE(mixer.rampFrames(), kRate / 100);  // at most 10 ms
  // A constant signal, so each change in the output comes from the fade and none from the clip or
  // its loop.
  const AudioClip clip = constant(10000, 333);
  const auto voice = mixer.play(clip, 1.0f, true);
  // The voice has to be heard first, because one stopped before its first mix is dropped without a
  // fade.
  mixed(mixer, 40);
  mixer.stop(voice);
  // The voice counts as stopped at once, although its fade is still to be mixed.
  EXPECT_FALSE(mixer.isPlaying(voice));
  const auto out = mixed(mixer, 1000);
  // The first frame after the stop may lose less than a tenth of the level; a hard cut would give
  // 0 here.
  EXPECT_GT(out[0], 9000);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]) << "frame " << i;
  for (std::size_t i = std::size_t(mixer.rampFrames()); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "frame " << i;
  mixer.stop(voice);  // stopping again is harmless
}

TEST(AudioMixer, AVoiceStoppedBeforeItIsMixedIsNeverHeard) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(10000, 333);
  // No mix runs between play and stop, so there is no sound to fade out and even the first frame
  // must be silent.
  mixer.stop(mixer.play(clip, 1.0f, true));
  for (std::int16_t v : mixed(mixer, 300)) ASSERT_EQ(v, 0);
}

TEST(AudioMixer, VolumeChangesGlide) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(10000, 333);
  const auto voice = mixer.play(clip, 1.0f, true);
  mixed(mixer, 16);
  mixer.setVolume(voice, 0.5f);
  const auto out = mixed(mixer, 1000);
  EXPECT_GT(out[0], 9500);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]) << "frame " << i;
  // From the end of the ramp the level is exactly 10000 * 0.5 = 5000, with no rounding left over
  // from the glide.
  for (std::size_t i = std::size_t(mixer.rampFrames()); i < out.size(); ++i) ASSERT_EQ(out[i], 5000) << "frame " << i;
}

TEST(AudioMixer, IgnoresUnknownVoicesAndEmptyClips) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(1000, 100);
  EXPECT_EQ(mixer.play(AudioClip{}, 1.0f, true), 0u);
  // A clip with samples but a sample rate of zero is refused as well.
  EXPECT_EQ(mixer.play(clipOf({1, 2}, 0), 1.0f, true), 0u);
  const auto voice = mixer.play(clip, 1.0f, true);
  // Zero is what a refused play returns, and voice + 1 has not been handed out. The last id
  // differs from the real one in a single high bit, so a lookup that compared only the low bits
  // would hit the playing voice.
  for (AudioDevice::Voice other : {AudioDevice::Voice(0), voice + 1, voice ^ 0x80000000u}) {
    mixer.stop(other);
    mixer.setVolume(other, 0.0f);
    EXPECT_FALSE(mixer.isPlaying(other));
  }
  for (std::int16_t v : mixed(mixer, 200)) ASSERT_EQ(v, 1000);
}

TEST(AudioMixer, PlaysClipsOfAnotherRateAtTheirOwnSpeed) {
  AudioMixer mixer(kRate);
  const AudioClip clip = constant(1000, 100, kRate / 2);
  const auto voice = mixer.play(clip, 1.0f, false);
  const auto out = mixed(mixer, 400);
  // At half the mixer's rate, 100 samples last 200 frames. Frames 198 and 199 are left unchecked,
  // so the test does not settle how the last sample runs out.
  for (int i = 0; i < 198; ++i) ASSERT_EQ(out[std::size_t(i)], 1000) << "frame " << i;
  for (int i = 200; i < 400; ++i) ASSERT_EQ(out[std::size_t(i)], 0) << "frame " << i;
  EXPECT_FALSE(mixer.isPlaying(voice));
}

// A mixing thread runs flat out while the main thread starts, stops, re-levels and polls
// voices at random; ThreadSanitizer watches. Afterwards every voice is stopped and silent.
TEST(AudioMixer, MixingThreadAndMainThreadDoNotRace) {
  AudioMixer mixer(kRate);
  const AudioClip shortClip = constant(3000, 40);
  const AudioClip longClip = constant(-2000, 700);
  const AudioClip loopClip = clipOf({100, -100, 200, -200});
  std::atomic<bool> done{false};
  std::atomic<int> mixes{0};
  std::thread audio([&] {
    std::vector<std::int16_t> out(512);
    while (!done.load()) {
      mixer.mix(out.data(), int(out.size()));
      mixes.fetch_add(1);
    }
  });
  // The fixed seed repeats the same draws in each run; only the interleaving with the mixing
  // thread varies.
  std::mt19937 rng(7);
  std::vector<AudioDevice::Voice> voices;
  for (int i = 0; i < 20000; ++i) {
    // Ids stay in the list after their voices end, so the calls below also meet finished and
    // stopped voices, and 0 as long as the list is empty.
    const auto pick = [&] { return voices.empty() ? 0u : voices[rng() % voices.size()]; };
    switch (rng() % 5) {
      case 0:
      case 1: {
        const AudioClip* clips[] = {&shortClip, &longClip, &loopClip};
        const AudioClip* clip = clips[rng() % 3];
        // Only the short looping clip loops. A 0 means that no slot was free, which is expected
        // under this load, and is not kept.
        const auto v = mixer.play(*clip, float(rng() % 100) / 100.0f, clip == &loopClip);
        if (v != 0) voices.push_back(v);
        break;
      }
      case 2: mixer.stop(pick()); break;
      case 3: mixer.setVolume(pick(), float(rng() % 100) / 100.0f); break;
      default: (void)mixer.isPlaying(pick()); break;
    }
    if (i % 1000 == 0) std::this_thread::yield();
  }
  for (auto v : voices) mixer.stop(v);
  done.store(true);
  // The thread uses locals of this test by reference, so it must be joined before they go. After
  // the join this thread alone mixes.
  audio.join();
  EXPECT_GT(mixes.load(), 0);
  EXPECT_GT(voices.size(), 100u);
  for (auto v : voices) ASSERT_FALSE(mixer.isPlaying(v));
  mixed(mixer, 2 * mixer.rampFrames());  // the fades of the last stops
  for (std::int16_t v : mixed(mixer, 4096)) ASSERT_EQ(v, 0);
}

}  // namespace
}  // namespace tracery::platform
