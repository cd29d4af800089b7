#include "scenes/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/assert.h"

namespace tracery {
namespace {

using platform::AudioClip;

constexpr double kPi = 3.14159265358979323846;

// The synthesis takes its sines in single precision: far finer than 16-bit samples and the ear
// can tell, and the double functions would bring their tables into the browser download. Its
// exponentials and powers are fewer still: the values the clips need (decay and glide steps,
// pitches, a harmonic falloff) are written out, as these single-precision functions give
// them, and debug builds assert each against its function, so that neither exp nor pow is
// carried into the download.
[[maybe_unused]] double expOf(double x) { return std::exp(static_cast<float>(x)); }
[[maybe_unused]] double powOf(double base, double exponent) {
  return std::pow(static_cast<float>(base), static_cast<float>(exponent));
}

// Equal-tempered pitch ratios against A4 (MIDI note 69) of notes 41 to 98: 2^((note - 69) / 12).
constexpr int kLowestNote = 41;
constexpr float kNoteRatio[] = {
    0x1.965fecp-3, 0x1.ae89fap-3, 0x1.c823dep-3, 0x1.e3438p-3, 0x1p-2, 0x1.0f38fap-2,
    0x1.1f59acp-2, 0x1.306fep-2, 0x1.428a3p-2, 0x1.55b81p-2, 0x1.6a09e6p-2, 0x1.7f910ep-2,
    0x1.965feap-2, 0x1.ae89fap-2, 0x1.c823e2p-2, 0x1.e3437ep-2, 0x1p-1, 0x1.0f38f8p-1,
    0x1.1f59acp-1, 0x1.306fep-1, 0x1.428a3p-1, 0x1.55b81p-1, 0x1.6a09e6p-1, 0x1.7f910ep-1,
    0x1.965feap-1, 0x1.ae89fap-1, 0x1.c823ep-1, 0x1.e3437ep-1, 0x1p+0, 0x1.0f38fap+0,
    0x1.1f59acp+0, 0x1.306fep+0, 0x1.428a3p+0, 0x1.55b81p+0, 0x1.6a09e6p+0, 0x1.7f910ep+0,
    0x1.965feap+0, 0x1.ae89fap+0, 0x1.c823ep+0, 0x1.e3437ep+0, 0x1p+1, 0x1.0f38fap+1,
    0x1.1f59acp+1, 0x1.306fep+1, 0x1.428a3p+1, 0x1.55b81p+1, 0x1.6a09e6p+1, 0x1.7f910ep+1,
    0x1.965feap+1, 0x1.ae89fap+1, 0x1.c823e2p+1, 0x1.e3437ep+1, 0x1p+2, 0x1.0f38f8p+2,
    0x1.1f59aep+2, 0x1.306fep+2, 0x1.428a2ep+2, 0x1.55b812p+2
};

// The pitch of a note of the table, for the tables of constant tones (a note outside the
// table does not compile there; debug builds check their entries through midiHz).
constexpr double tableHz(int note) { return 440.0 * kNoteRatio[note - kLowestNote]; }

double midiHz(int note) {
  const int i = note - kLowestNote;
  TRACERY_ASSERT(i >= 0 && i < int(std::size(kNoteRatio)), "a note outside the pitch table");
  TRACERY_ASSERT(kNoteRatio[i] == powOf(2.0, (note - 69) / 12.0), "a pitch table entry that is not 2^(n/12)");
  return tableHz(note);
}

// How the error buzz's harmonics k = 1 to 40 fall off: e^(-(k - 1) / 6).
constexpr float kHarmonicFalloff[] = {
    0x1p+0, 0x1.b1660ep-1, 0x1.6edd3p-1, 0x1.368b3p-1, 0x1.06de9cp-1, 0x1.bd075p-2,
    0x1.78b564p-2, 0x1.3ee07ep-2, 0x1.0dec68p-2, 0x1.c8f878p-3, 0x1.82d138p-3, 0x1.476f08p-3,
    0x1.152aaap-3, 0x1.d53ba6p-4, 0x1.8d327cp-4, 0x1.50385cp-4, 0x1.1c9aacp-4, 0x1.e1d318p-5,
    0x1.97db0cp-5, 0x1.593e0ap-5, 0x1.243dcap-5, 0x1.eec102p-6, 0x1.a2ccd6p-6, 0x1.6281b8p-6,
    0x1.2c155cp-6, 0x1.fc07c6p-7, 0x1.ae09ccp-7, 0x1.6c0504p-7, 0x1.3422dp-7, 0x1.04d4d6p-7,
    0x1.b993fep-8, 0x1.75c9bp-8, 0x1.3c678cp-8, 0x1.0bd4a6p-8, 0x1.c56d76p-9, 0x1.7fd16ap-9,
    0x1.44e52p-9, 0x1.13048ap-9, 0x1.d19846p-10, 0x1.8a1e18p-10
};

double harmonicFalloff(int k) {
  TRACERY_ASSERT(k >= 1 && k <= int(std::size(kHarmonicFalloff)), "a harmonic outside the falloff table");
  TRACERY_ASSERT(kHarmonicFalloff[k - 1] == expOf(-(k - 1) / 6.0), "a falloff entry that is not e^(-(k - 1) / 6)");
  return kHarmonicFalloff[k - 1];
}

int samplesAt(double seconds, double rate) { return int(std::lround(seconds * rate)); }

// One sine partial: a linear attack, an optional exponential decay, a linear release that ends
// at exactly zero, and an optional exponential pitch glide at the start.
struct Tone {
  double hz = 440.0;
  float amp = 1.0f;
  double tau = 0.0;      // decay time constant in seconds; 0 sustains
  double decayStep = 1.0;  // the decay per block, e^(-block / (tau * rate)), written out
  double attack = 0.002;  // seconds
  double length = 0.1;    // seconds, release included
  double release = 0.02;  // seconds
  double hzEnd = 0.0;     // frequency reached after `glide` seconds; 0 for a steady pitch
  double glide = 0.0;
  // The glide's pitch step per block, (hzEnd / hz)^(1 / blocks), written out.
  double glideStep = 1.0;
};

// Adds n samples of sin(phase + jw), phase given by its cosine and sine, under the
// envelope env + slope * j.
inline void addBlock(float* __restrict out, int n, float env, float slope, float c, float s,
                     const float* __restrict cosJ, const float* __restrict sinJ, const float* __restrict ramp) {
  for (int j = 0; j < n; ++j) out[j] += (env + slope * ramp[j]) * (s * cosJ[j] + c * sinJ[j]);
}

// Adds `tone` to `out` from sample `start` on. The oscillator is a rotating phasor advanced a
// block of samples at a time; within a block every sample comes from the block's phasor and
// fixed per-tone tables of cos(jw) and sin(jw), and the envelope is exact at block edges and
// linear in between, so the inner loop has no serial dependency and vectorizes. A pitch glide
// retunes the tables once per block. Tones with a fast attack or decay use short blocks, which
// follow the envelope closely; the others use long blocks, which cost less.
void addTone(std::vector<float>& out, double rate, int start, const Tone& tone) {
  constexpr int kLongBlock = 32;
  const bool fast = tone.attack * rate < 64 || (tone.tau > 0.0 && tone.tau * rate < 640);
  const int block = fast ? 8 : kLongBlock;
  // A tone that would run past the buffer is shortened, its release still ending at zero.
  const int room = int(out.size()) - start;
  const int length = std::min(room, std::max(1, samplesAt(tone.length, rate)));
  if (length <= 0) return;
  const int attack = std::max(1, samplesAt(tone.attack, rate));
  const int release = std::max(1, samplesAt(tone.release, rate));
  auto shape = [&](int n) {
    if (n >= length) return 0.0f;
    float v = 1.0f;
    if (n < attack) v = float(n) / float(attack);
    if (length - n < release) v = std::min(v, float(length - n) / float(release));
    return v;
  };
  TRACERY_ASSERT(tone.decayStep == (tone.tau > 0.0 ? expOf(-block / (tone.tau * rate)) : 1.0),
                 "a decay step that is not e^(-block / (tau * rate))");
  const double decayPerBlock = tone.decayStep;
  const int glideBlocks = tone.hzEnd > 0.0 ? std::max(1, samplesAt(tone.glide, rate) / block) : 0;
  TRACERY_ASSERT(glideBlocks == 0 || tone.glideStep == powOf(tone.hzEnd / tone.hz, 1.0 / glideBlocks),
                 "a glide step that is not the glide's root");
  const double glidePerBlock = glideBlocks > 0 ? tone.glideStep : 1.0;

  double w = 2.0 * kPi * tone.hz / rate;
  alignas(32) float cosJ[kLongBlock];
  alignas(32) float sinJ[kLongBlock];
  double blockCos = 1.0;
  double blockSin = 0.0;
  auto tune = [&] {
    const double cw = std::cos(static_cast<float>(w));
    const double sw = std::sin(static_cast<float>(w));
    double cj = 1.0;
    double sj = 0.0;
    for (int j = 0; j < block; ++j) {
      cosJ[j] = float(cj);
      sinJ[j] = float(sj);
      const double next = cj * cw - sj * sw;
      sj = sj * cw + cj * sw;
      cj = next;
    }
    blockCos = cj;
    blockSin = sj;
  };
  tune();
  alignas(32) float ramp[kLongBlock];
  for (int j = 0; j < block; ++j) ramp[j] = float(j);

  float* dst = out.data() + start;
  double c = 1.0;  // the phasor: cos and sin of the phase at the block's first sample
  double s = 0.0;
  double decay = 1.0;
  float envA = 0.0f;  // the shape is 0 at sample 0
  for (int b = 0, k = 0; b < length; b += block, ++k) {
    const int n = std::min(block, length - b);
    decay *= decayPerBlock;
    const float envB = tone.amp * shape(b + n) * float(decay);
    const float slope = (envB - envA) / float(n);
    addBlock(dst + b, n, envA, slope, float(c), float(s), cosJ, sinJ, ramp);
    envA = envB;
    const double nc = c * blockCos - s * blockSin;
    const double ns = s * blockCos + c * blockSin;
    const double norm = 1.5 - 0.5 * (nc * nc + ns * ns);  // keeps the phasor on the unit circle
    c = nc * norm;
    s = ns * norm;
    if (k < glideBlocks) {
      w *= glidePerBlock;
      tune();
    }
  }
}

// A struck note: partials at frequency ratios, each with its own level and decay.
struct Partial {
  double ratio;
  float amp;
  double tau;
  double decayStep;  // at the block length and rate the voice is played at (see Tone)
};

void addStruck(std::vector<float>& out, double rate, double start, double hz, float amp, double attack,
               double length, double release, const Partial* partials, int count) {
  for (int i = 0; i < count; ++i) {
    const Partial& p = partials[i];
    Tone t;
    t.hz = hz * p.ratio;
    t.amp = amp * p.amp;
    t.tau = p.tau;
    t.decayStep = p.decayStep;
    t.attack = attack;
    // Quick partials stop once they are 60 dB down, with a short release of their own.
    const double audible = p.tau > 0.0 ? attack + 6.9 * p.tau : length;
    if (audible < length) {
      t.length = audible;
      t.release = std::min(0.01, audible / 2);
    } else {
      t.length = length;
      t.release = release;
    }
    addTone(out, rate, samplesAt(start, rate), t);
  }
}

// Deterministic white noise in [-1, 1).
struct Noise {
  std::uint32_t state = 0x9e3779b9u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

// Removes the mean while keeping the first and last samples where they are: the correction is
// shaped by a parabola that is zero at both ends, so a clip that starts and ends at silence
// still does.
void removeMeanKeepingEnds(std::vector<float>& x) {
  const std::size_t n = x.size();
  if (n < 3) return;
  const double last = double(n - 1);
  double sum = 0.0;
  double weights = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += x[i];
    weights += double(i) * (last - double(i));
  }
  const double k = sum / weights;
  for (std::size_t i = 0; i < n; ++i) x[i] -= float(k * double(i) * (last - double(i)));
}

// RMS of the loudest 50 ms window, shorter clips counting as padded with silence: short
// sounds are heard as quieter than long ones of the same RMS, and this evens that out.
double windowLoudness(const std::vector<float>& x, double rate) {
  // The window's energy is a difference of running sums of squares, the sum at its end less
  // the sum at its start; the two sums are kept side by side, a window apart.
  const std::size_t window = std::size_t(samplesAt(0.05, rate));
  double ahead = 0.0;  // the sum of squares of the first `i + window` samples
  std::size_t i = 0;
  for (; i < std::min(window, x.size()); ++i) ahead += double(x[i]) * double(x[i]);
  double best = ahead;
  if (x.size() > window) {
    best = 0.0;
    double behind = 0.0;  // the sum of squares of the first `i - window` samples
    for (;; ++i) {
      best = std::max(best, ahead - behind);
      if (i == x.size()) break;
      ahead += double(x[i]) * double(x[i]);
      behind += double(x[i - window]) * double(x[i - window]);
    }
  }
  return std::sqrt(best / double(window));
}

// Sum and sum of squares of the first n samples, in one pass with independent accumulators (a
// single running sum would make every sample wait on the one before).
struct Stats {
  double sum = 0.0;
  double squares = 0.0;
};

Stats statsOf(const float* x, std::size_t n) {
  constexpr std::size_t kLanes = 4;
  double sum[kLanes] = {};
  double squares[kLanes] = {};
  // The whole groups of four first (bounded by a multiple of four, which also keeps GCC's loop
  // analysis from imagining an index that wraps).
  const std::size_t whole = n - n % kLanes;
  std::size_t i = 0;
  for (; i < whole; i += kLanes) {
    for (std::size_t k = 0; k < kLanes; ++k) {
      const float v = x[i + k];
      sum[k] += v;
      squares[k] += double(v) * double(v);
    }
  }
  for (; i < n; ++i) {
    sum[0] += x[i];
    squares[0] += double(x[i]) * double(x[i]);
  }
  Stats s;
  for (std::size_t k = 0; k < kLanes; ++k) {
    s.sum += sum[k];
    s.squares += squares[k];
  }
  return s;
}

// Converts the first n samples of x, less `offset`, to a 16-bit clip whose loudness is
// `loudness` (given `measured`, the loudness of x), never letting a peak pass -1 dBFS.
AudioClip finish(const char* name, const float* x, std::size_t n, float offset, double measured, double loudness) {
  constexpr double kPeakLimit = 0.89;
  // The extremes (with 0): exact in any order, unlike a sum.
  float low = 0.0f;
  float high = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    low = std::min(low, x[i]);
    high = std::max(high, x[i]);
  }
  const double peak = std::max(double(high) - offset, double(offset) - low);
  double scale = measured > 0.0 ? loudness / measured : 0.0;
  if (peak * scale > kPeakLimit) scale = kPeakLimit / peak;
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = kSoundSampleRate;
  clip.samples = std::vector<std::int16_t>(n);
  const float gain = float(scale * 32767.0);
  std::int16_t* out = clip.samples.data();
  for (std::size_t i = 0; i < n; ++i) {
    const float v = std::clamp((x[i] - offset) * gain, -32767.0f, 32767.0f);
    out[i] = std::int16_t(v >= 0.0f ? v + 0.5f : v - 0.5f);  // rounds half away from zero
  }
  return clip;
}

AudioClip finishEffect(const char* name, std::vector<float>& x) {
  removeMeanKeepingEnds(x);
  return finish(name, x.data(), x.size(), 0.0f, windowLoudness(x, kSoundSampleRate), kEffectLoudness);
}

// Adds what was rendered past a loop of `loop` samples back onto the loop's start, so that
// tails ringing over the end sound over the beginning.
void foldOntoLoop(std::vector<float>& x, std::size_t loop) {
  for (std::size_t i = loop; i < x.size(); ++i) x[i - loop] += x[i];
}

constexpr double kRate = kSoundSampleRate;

}  // namespace

AudioClip makeClickClip() {
  std::vector<float> x(std::size_t(samplesAt(0.04, kRate)), 0.0f);
  // A falling, quickly damped body with a faint higher tick: a soft wooden press.
  static constexpr Tone kTones[] = {
      {.hz = 1250.0, .amp = 0.6f, .tau = 0.007, .decayStep = 0x1.e6238ep-1, .attack = 0.0006, .length = 0.04, .release = 0.012,
       .hzEnd = 780.0, .glide = 0.012, .glideStep = 0x1.f8bc2ap-1},
      {.hz = 2600.0, .amp = 0.15f, .tau = 0.0025, .decayStep = 0x1.bad61p-1, .attack = 0.0003, .length = 0.015, .release = 0.005,
       .hzEnd = 2000.0, .glide = 0.006, .glideStep = 0x1.f7ac3cp-1}};
  for (const Tone& tone : kTones) addTone(x, kRate, 0, tone);
  // A breath of low-passed noise for texture over the first 4 ms.
  Noise noise;
  const int noiseLength = samplesAt(0.004, kRate);
  float low = 0.0f;
  for (int i = 0; i < noiseLength; ++i) {
    low += 0.35f * (noise.next() - low);
    const float env = std::min(float(i) / 6.0f, 1.0f) * float(noiseLength - i) / float(noiseLength);
    x[std::size_t(i)] += 0.12f * env * low;
  }
  return finishEffect("click", x);
}

AudioClip makeErrorClip() {
  std::vector<float> x(std::size_t(samplesAt(0.34, kRate)), 0.0f);
  // Two buzzes falling a minor third (B2, then G2): band-limited, rounded sawtooths with a
  // slightly detuned twin that makes them beat.
  struct Buzz {
    double start, length, hz;
  };
  static constexpr Buzz buzzes[] = {{0.0, 0.13, tableHz(47)}, {0.16, 0.18, tableHz(43)}};
  TRACERY_ASSERT(buzzes[0].hz == midiHz(47) && buzzes[1].hz == midiHz(43), "a buzz off its checked pitch");
  for (const Buzz& buzz : buzzes) {
    for (double detune : {1.0, 1.006}) {
      for (int k = 1; k * buzz.hz < 4000.0; ++k) {
        addTone(x, kRate, samplesAt(buzz.start, kRate),
                {.hz = buzz.hz * detune * k,
                 .amp = float((detune == 1.0 ? 1.0 : 0.55) * harmonicFalloff(k) / k),
                 .tau = 0.5,
                 .decayStep = 0x1.fe841ep-1,
                 .attack = 0.005,
                 .length = buzz.length,
                 .release = 0.035});
      }
    }
  }
  return finishEffect("error", x);
}

AudioClip makeTouchClip() {
  std::vector<float> x(std::size_t(samplesAt(0.09, kRate)), 0.0f);
  // A short upward flick from A6 to D7 with a touch of octave and a warm lower body.
  constexpr double kD7 = tableHz(98);
  TRACERY_ASSERT(kD7 == midiHz(98), "a glide off its checked pitch");
  static constexpr Tone kLayers[] = {
      {.hz = 1760.0, .amp = 0.55f, .tau = 0.025, .decayStep = 0x1.f89f8ep-1, .attack = 0.0015, .length = 0.09,
       .release = 0.02, .hzEnd = kD7, .glide = 0.018, .glideStep = 0x1.01836ap+0},
      {.hz = 1760.0 * 2.0, .amp = 0.12f, .tau = 0.012, .decayStep = 0x1.f0c07p-1, .attack = 0.0015, .length = 0.05,
       .release = 0.01, .hzEnd = kD7 * 2.0, .glide = 0.018, .glideStep = 0x1.01836ap+0},
      {.hz = 1760.0 * 0.5, .amp = 0.15f, .tau = 0.03, .decayStep = 0x1.f9d866p-1, .attack = 0.0015, .length = 0.09,
       .release = 0.02, .hzEnd = kD7 * 0.5, .glide = 0.018, .glideStep = 0x1.01836ap+0}};
  for (const Tone& layer : kLayers) addTone(x, kRate, 0, layer);
  return finishEffect("touch", x);
}

AudioClip makePerfectClip() {
  constexpr double kLength = 1.5;
  std::vector<float> x(std::size_t(samplesAt(kLength, kRate)), 0.0f);
  // A rising C major arpeggio of bell tones, C5 up to E6; the slightly sharp fourth partial
  // gives the shimmer of a chime.
  static constexpr Partial bell[] = {{1.0, 1.0f, 0.45, 0x1.ff965ep-1},
                          {2.0, 0.3f, 0.18, 0x1.fef814p-1},
                          {3.0, 0.12f, 0.09, 0x1.fdf0aep-1},
                          {4.2, 0.06f, 0.05, 0x1.fc4c5ap-1}};
  static constexpr int notes[] = {72, 76, 79, 84, 88};
  static constexpr float levels[] = {1.0f, 0.95f, 0.9f, 0.9f, 0.8f};
  for (int i = 0; i < 5; ++i) {
    const double start = 0.085 * i;
    addStruck(x, kRate, start, midiHz(notes[i]), levels[i], 0.002, kLength - start, 0.25, bell, 4);
  }
  return finishEffect("perfect", x);
}

AudioClip makeMusicClip() {
  // Eight bars at 80 beats a minute, two bars per chord: Am7, Fmaj7, Cmaj7, G6. Everything is
  // rendered past the loop's end and folded back onto its start, so the tails of the last bar
  // sound over the first one and the loop is exactly periodic: no seam to hear.
  constexpr double kBeat = 0.75;
  constexpr double kChordLength = 8 * kBeat;
  constexpr int kChords = 4;
  constexpr double kLoop = kChords * kChordLength;  // 24 s
  constexpr int kLowFactor = 4;                     // pad and bass are rendered at a quarter rate
  constexpr double kLowRate = kRate / kLowFactor;
  constexpr double kTail = 2.5;                     // longest ring past the loop's end

  const std::size_t loopSamples = std::size_t(samplesAt(kLoop, kRate));
  const std::size_t lowSamples = loopSamples / kLowFactor;

  static constexpr int pad[kChords][4] = {{57, 60, 64, 67}, {53, 57, 60, 64}, {55, 60, 64, 71}, {55, 59, 62, 64}};
  static constexpr int bass[kChords] = {45, 41, 48, 43};
  static constexpr int arp[kChords][5] = {{69, 72, 76, 79, 81}, {69, 72, 76, 77, 81}, {67, 72, 74, 76, 79}, {67, 71, 74, 76, 79}};
  static constexpr int patterns[2][16] = {{0, 2, 3, -1, 4, -1, 2, -1, 1, -1, 3, 2, -1, -1, -1, -1},
                               {-1, 2, 4, -1, 3, -1, 1, -1, 2, -1, 3, -1, 0, -1, -1, -1}};

  // Low layer: a soft chorused pad that swells into each chord and fades across the next, and
  // a round bass note on every bar.
  std::vector<float> low(lowSamples + std::size_t(samplesAt(kTail, kLowRate)) + 16, 0.0f);
  static constexpr Partial padVoice[] = {{0.9971, 0.5f, 0.0, 1.0}, {1.0029, 0.5f, 0.0, 1.0}};
  static constexpr Partial bassVoice[] = {{1.0, 1.0f, 1.6, 0x1.fe2552p-1}, {2.0, 0.3f, 0.8, 0x1.fc4c5ap-1},
                               {3.0, 0.08f, 0.4, 0x1.f89f8ep-1}};
  for (int c = 0; c < kChords; ++c) {
    const double start = c * kChordLength;
    for (int note : pad[c]) {
      addStruck(low, kLowRate, start, midiHz(note), 0.09f, 1.5, kChordLength + 1.5, 2.0, padVoice, 2);
    }
    for (int bar = 0; bar < 2; ++bar) {
      addStruck(low, kLowRate, start + bar * 4 * kBeat, midiHz(bass[c]), 0.28f, 0.04, 3.2, 0.5, bassVoice, 3);
    }
  }
  foldOntoLoop(low, lowSamples);

  // Upper layer: a kalimba-like arpeggio in eighth notes, with accents on the beats.
  std::vector<float> high(loopSamples + std::size_t(samplesAt(kTail, kRate)), 0.0f);
  static constexpr Partial pluck[] = {{1.0, 1.0f, 0.32, 0x1.fdaeeap-1}, {2.0, 0.16f, 0.12, 0x1.f9d866p-1},
                           {3.0, 0.05f, 0.05, 0x1.f15a52p-1}};
  for (int c = 0; c < kChords; ++c) {
    const int* pattern = patterns[c % 2];
    for (int step = 0; step < 16; ++step) {
      if (pattern[step] < 0) continue;
      const float level = step % 2 == 0 ? 0.22f : 0.16f;
      const double start = c * kChordLength + step * kBeat / 2;
      addStruck(high, kRate, start, midiHz(arp[c][pattern[step]]), level, 0.003, 1.3, 0.3, pluck, 3);
    }
  }
  foldOntoLoop(high, loopSamples);

  // Mix, in place in the arpeggio's buffer: two circular echoes a dotted eighth apart, then
  // the low layer brought up to the full rate by linear interpolation (it holds nothing near
  // the images). Echoes read earlier samples, so going backwards reads only unchanged ones,
  // except where the echo wraps round the loop's end: that stretch is kept aside first.
  const std::size_t echo = std::size_t(samplesAt(0.75 * kBeat, kRate));
  std::vector<float> end(2 * echo, 0.0f);
  std::copy(high.begin() + std::ptrdiff_t(loopSamples - 2 * echo), high.begin() + std::ptrdiff_t(loopSamples), end.begin());
  auto before = [&](std::size_t i, std::size_t delay) {
    return i >= delay ? high[i - delay] : end[i + 2 * echo - delay];
  };
  for (std::size_t i = loopSamples; i-- > 0;) high[i] += 0.3f * before(i, echo) + 0.1f * before(i, 2 * echo);
  low[lowSamples] = low[0];  // the loop's next sample, for the last interpolation
  for (std::size_t m = 0; m < lowSamples; ++m) {
    const float a = low[m];
    const float d = (low[m + 1] - a) / float(kLowFactor);
    float* dst = high.data() + m * kLowFactor;
    for (int j = 0; j < kLowFactor; ++j) dst[j] += a + d * float(j);
  }

  const Stats stats = statsOf(high.data(), loopSamples);
  const double mean = stats.sum / double(loopSamples);
  const double rms = std::sqrt(std::max(0.0, stats.squares / double(loopSamples) - mean * mean));
  return finish("music", high.data(), loopSamples, float(mean), rms, kMusicLoudness);
}

SoundClips buildSoundClips() {
  return SoundClips{makeClickClip(), makeErrorClip(), makeTouchClip(), makePerfectClip(), makeMusicClip()};
}

const SoundClips& soundClips() {
  static const SoundClips clips = buildSoundClips();
  return clips;
}

const platform::AudioClip* clipByName(std::string_view name) {
  const SoundClips& clips = soundClips();
  for (const AudioClip* clip : {&clips.click, &clips.error, &clips.touch, &clips.perfect, &clips.music}) {
    if (clip->name == name) return clip;
  }
  return nullptr;
}

}  // namespace tracery
