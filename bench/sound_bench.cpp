// Building the synthesized sounds at start, and the mixer's work per audio callback.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio_mixer.h"
#include "scenes/sound_clips.h"

namespace {

// All five clips from scratch, as at start (target: well under 20 ms).
void BM_BuildSoundClips(benchmark::State& state) {
  for (auto _ : state) {
    tracery::SoundClips clips = tracery::buildSoundClips();
    benchmark::DoNotOptimize(clips.music.samples.data());
  }
}
BENCHMARK(BM_BuildSoundClips)->Unit(benchmark::kMillisecond);

void BM_BuildMusicClip(benchmark::State& state) {
  for (auto _ : state) {
    tracery::platform::AudioClip music = tracery::makeMusicClip();
    benchmark::DoNotOptimize(music.samples.data());
  }
}
BENCHMARK(BM_BuildMusicClip)->Unit(benchmark::kMillisecond);

// One 512-frame callback with six voices: the music and the four effects looping, one of
// them gliding to a new volume.
void BM_Mix512FramesSixVoices(benchmark::State& state) {
  const tracery::SoundClips& clips = tracery::soundClips();
  tracery::platform::AudioMixer mixer(tracery::kSoundSampleRate);
  mixer.play(clips.music, 0.5f, true);
  for (const auto* clip : {&clips.click, &clips.error, &clips.touch, &clips.perfect}) mixer.play(*clip, 0.5f, true);
  const auto gliding = mixer.play(clips.touch, 0.5f, true);
  std::vector<std::int16_t> out(512);
  float volume = 0.5f;
  for (auto _ : state) {
    volume = volume > 0.4f ? 0.3f : 0.5f;
    mixer.setVolume(gliding, volume);
    mixer.mix(out.data(), int(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Mix512FramesSixVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
