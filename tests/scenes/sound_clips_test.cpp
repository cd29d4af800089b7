// Synthesized sounds: deterministic, clean (no clipping, no DC, no clicks at the edges),
// matched in level, and a music loop without a seam.

#include "scenes/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tracery {
namespace {

using platform::AudioClip;

constexpr double kFullScale = 32768.0;

double mean(const std::vector<std::int16_t>& x) {
  double sum = 0.0;
  for (auto v : x) sum += v;
  return sum / double(x.size());
}

double rms(const std::vector<std::int16_t>& x, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double(x[i]) * double(x[i]);
  return std::sqrt(sum / double(to - from)) / kFullScale;
}

int peak(const std::vector<std::int16_t>& x) {
  int best = 0;
  for (auto v : x) best = std::max(best, std::abs(int(v)));
  return best;
}

// RMS of the loudest 50 ms window, a short clip padded with silence, in full-scale units.
double loudness(const AudioClip& clip) {
  const std::size_t window = std::size_t(clip.sampleRate / 20);
  const std::size_t n = clip.samples.size();
  auto energy = [&](std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(clip.samples[i]) * double(clip.samples[i]);
    return sum;
  };
  double best = n <= window ? energy(0, n) : 0.0;
  for (std::size_t start = 0; start + window <= n; start += 16) best = std::max(best, energy(start, start + window));
  return std::sqrt(best / double(window)) / kFullScale;
}

// Zero crossings per second over [from, to) seconds: a rough pitch for tonal sounds.
double crossingRate(const AudioClip& clip, double from, double to) {
  const auto a = std::size_t(from * clip.sampleRate);
  const auto b = std::min(clip.samples.size(), std::size_t(to * clip.sampleRate));
  int crossings = 0;
  for (std::size_t i = a + 1; i < b; ++i) {
    if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
  }
  return crossings / (double(b - a) / clip.sampleRate);
}

double dB(double ratio) { return 20.0 * std::log10(ratio); }

std::vector<const AudioClip*> all(const SoundClips& c) { return {&c.click, &c.error, &c.touch, &c.perfect, &c.music}; }
std::vector<const AudioClip*> effects(const SoundClips& c) { return {&c.click, &c.error, &c.touch, &c.perfect}; }

TEST(SoundClips, BuildingTwiceGivesTheSameSamples) {
  const SoundClips a = buildSoundClips();
  const SoundClips b = buildSoundClips();
  const auto x = all(a);
  const auto y = all(b);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(x[i]->name, y[i]->name);
    EXPECT_EQ(x[i]->sampleRate, y[i]->sampleRate);
    EXPECT_TRUE(x[i]->samples == y[i]->samples) << x[i]->name;
  }
}

TEST(SoundClips, LookupByNameGivesTheSharedClips) {
  const SoundClips& clips = soundClips();
  EXPECT_EQ(&clips, &soundClips());
  const struct {
    const char* name;
    const AudioClip* clip;
  } cases[] = {{"click", &clips.click}, {"error", &clips.error}, {"touch", &clips.touch},
               {"perfect", &clips.perfect}, {"music", &clips.music}};
  for (const auto& c : cases) {
    EXPECT_EQ(clipByName(c.name), c.clip) << c.name;
    EXPECT_EQ(c.clip->name, c.name);
  }
  for (const char* unknown : {"", "Click", "music ", "bgMusic"}) EXPECT_EQ(clipByName(unknown), nullptr) << unknown;
}

TEST(SoundClips, EveryClipIsCleanAndOfItsLength) {
  const SoundClips& clips = soundClips();
  const struct {
    const AudioClip* clip;
    double minSeconds, maxSeconds;
  } cases[] = {{&clips.click, 0.02, 0.08}, {&clips.error, 0.15, 0.5}, {&clips.touch, 0.03, 0.15},
               {&clips.perfect, 0.5, 1.6}, {&clips.music, 20.0, 40.0}};
  for (const auto& c : cases) {
    const AudioClip& clip = *c.clip;
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.sampleRate, kSoundSampleRate);
    EXPECT_GE(clip.seconds(), c.minSeconds);
    EXPECT_LE(clip.seconds(), c.maxSeconds);
    EXPECT_LT(peak(clip.samples), int(0.9 * kFullScale)) << "clips or nearly clips";
    EXPECT_LT(std::abs(mean(clip.samples)), 2.0) << "DC offset";
    EXPECT_GT(rms(clip.samples, 0, clip.samples.size()), 0.01) << "nearly silent";
  }
}

TEST(SoundClips, EffectsStartAndEndAtSilence) {
  for (const AudioClip* clip : effects(soundClips())) {
    SCOPED_TRACE(clip->name);
    const auto& s = clip->samples;
    EXPECT_EQ(s.front(), 0);
    EXPECT_LE(std::abs(int(s[1])), peak(s) / 10) << "starts with a step";
    EXPECT_LE(std::abs(int(s.back())), 33) << "ends with a step to silence";
  }
}

TEST(SoundClips, EffectsShareOneLevelAndTheMusicSitsBelowIt) {
  const SoundClips& clips = soundClips();
  double loudest = 0.0;
  double quietest = 1.0;
  for (const AudioClip* clip : effects(clips)) {
    loudest = std::max(loudest, loudness(*clip));
    quietest = std::min(quietest, loudness(*clip));
  }
  EXPECT_LT(dB(loudest / quietest), 1.5);
  const double music = rms(clips.music.samples, 0, clips.music.samples.size());
  EXPECT_LT(dB(music / quietest), -4.0);
  EXPECT_GT(dB(music), -40.0);
}

TEST(SoundClips, EffectsHaveTheirCharacter) {
  const SoundClips& clips = soundClips();
  // The error buzz is low, the touch blip bright; the chime rises.
  EXPECT_LT(crossingRate(clips.error, 0.0, 0.3), 0.5 * crossingRate(clips.touch, 0.0, 0.06));
  EXPECT_LT(crossingRate(clips.click, 0.0, 0.03), crossingRate(clips.touch, 0.0, 0.03));
  EXPECT_LT(1.4 * crossingRate(clips.perfect, 0.005, 0.08), crossingRate(clips.perfect, 0.35, 0.45));
}

TEST(SoundClips, MusicLoopsWithoutASeam) {
  const auto& s = soundClips().music.samples;
  const auto n = std::ptrdiff_t(s.size());
  auto at = [&](std::ptrdiff_t i) { return double(s[std::size_t((i % n + n) % n)]); };

  // The jump from the last sample to the first is an ordinary neighbour step.
  double jumps = 0.0;
  for (std::ptrdiff_t i = 1; i < n; ++i) jumps += (at(i) - at(i - 1)) * (at(i) - at(i - 1));
  EXPECT_LE(std::abs(at(0) - at(-1)), 4 * std::sqrt(jumps / double(n - 1)));

  // A cut or a kink too small to stand out among neighbour steps still stands out against a
  // linear predictor: music of steady tones is predictable, a click is not. The predictor is
  // fitted to the loop taken as circular (autocorrelation and Levinson-Durbin), so its mean
  // squared error over the loop is the one Levinson-Durbin ends with.
  constexpr int kOrder = 24;
  std::vector<double> r(kOrder + 1, 0.0);
  for (int k = 0; k <= kOrder; ++k) {
    for (std::ptrdiff_t i = 0; i < n; ++i) r[std::size_t(k)] += at(i) * at(i - k);
  }
  std::vector<double> a(kOrder + 1, 0.0);
  a[0] = 1.0;
  double error = r[0];
  for (int i = 1; i <= kOrder; ++i) {
    double acc = r[std::size_t(i)];
    for (int j = 1; j < i; ++j) acc += a[std::size_t(j)] * r[std::size_t(i - j)];
    const double k = -acc / error;
    const std::vector<double> prev = a;
    for (int j = 1; j < i; ++j) a[std::size_t(j)] = prev[std::size_t(j)] + k * prev[std::size_t(i - j)];
    a[std::size_t(i)] = k;
    error *= 1.0 - k * k;
  }
  const double typical = std::sqrt(error / double(n));
  double worst = 0.0;
  for (std::ptrdiff_t i = -2; i < kOrder + 2; ++i) {  // every prediction that spans the seam
    double residual = 0.0;
    for (int j = 0; j <= kOrder; ++j) residual += a[std::size_t(j)] * at(i - j);
    worst = std::max(worst, std::abs(residual));
  }
  EXPECT_LE(worst, 6 * typical);

  // No dip in level either: the second around the seam is about as loud as the loop.
  const auto half = std::ptrdiff_t(soundClips().music.sampleRate / 2);
  double sum = 0.0;
  for (std::ptrdiff_t i = -half; i < half; ++i) sum += at(i) * at(i);
  const double seam = std::sqrt(sum / double(2 * half)) / kFullScale;
  EXPECT_GT(dB(seam / rms(s, 0, s.size())), -6.0);
}

}  // namespace
}  // namespace tracery
