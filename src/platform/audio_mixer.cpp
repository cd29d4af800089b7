/*
 * Mixes a fixed set of voices into mono 16-bit output. The control calls, serialised by
 * mainMutex_, and mix(), which takes no lock, meet in slots_: play() fills a free slot and
 * publishes it through startId, stop() asks through stopId, and mix() answers through doneId,
 * after which the slot can be reused. mix() keeps its own copy of each voice in playing_, and
 * render() adds that voice to the accumulator. playing_ and acc_ are unguarded, so one thread at a
 * time may call mix().
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tracery::platform {

namespace {

// 1.0 in fixed point with 32 fractional bits, the unit of sample positions and steps.
constexpr std::uint64_t kOne = std::uint64_t(1) << 32;

float clampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also NaN
  return std::min(volume, 1.0f);
}

}  // namespace

// At 48000 Hz the ramp is 240 frames and a glide step 1/240. The initialisers read one another, so
// the members must be declared in this order.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      rampFrames_(std::max(1, sampleRate_ / 200)),  // 5 ms
      glideStep_(1.0f / float(rampFrames_)) {}

bool AudioMixer::slotFree(int slot) const {
  // The acquire pairs with mix()'s release of doneId, so play() rewrites the clip fields only
  // after the mixer's last read of them.
  return mainId_[slot] == 0 || slots_[slot].doneId.load(std::memory_order_acquire) == mainId_[slot];
}

bool AudioMixer::live(Voice voice) const {
  if (voice == 0) return false;
  const int slot = int(voice & (kMaxVoices - 1));
  // A stopped voice ceases to count as playing at once, though it may fade on and holds its slot
  // until mix() reports it done.
  return mainId_[slot] == voice && !mainStopped_[slot] &&
         slots_[slot].doneId.load(std::memory_order_acquire) != voice;
}

AudioDevice::Voice AudioMixer::play(const AudioClip& clip, float volume, bool loop) {
  if (clip.samples.empty() || clip.sampleRate <= 0 ||
      clip.samples.size() >= std::size_t(std::numeric_limits<std::uint32_t>::max())) {
    return 0;
  }
  std::lock_guard lock(mainMutex_);
  int slot = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    const int candidate = (nextSlot_ + i) % kMaxVoices;
    if (slotFree(candidate)) {
      slot = candidate;
      break;
    }
  }
  if (slot < 0) return 0;
  nextSlot_ = (slot + 1) % kMaxVoices;
  // Wraps to 1, not 0, so no voice id is ever 0, the value that means no voice.
  serial_ = serial_ + 1 < (1u << (32 - kSlotBits)) ? serial_ + 1 : 1;
  const Voice id = (serial_ << kSlotBits) | std::uint32_t(slot);

  Slot& s = slots_[slot];
  s.samples = clip.samples.data();
  s.length = std::uint32_t(clip.samples.size());
  // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz mixer steps by 0.5, which is
  // 2147483648.
  s.step = clip.sampleRate == sampleRate_
               ? kOne
               : std::max<std::uint64_t>(1, std::uint64_t(std::llround(double(clip.sampleRate) / sampleRate_ *
                                                                       double(kOne))));
  s.loop = loop;
  s.volume.store(clampVolume(volume), std::memory_order_relaxed);
  mainId_[slot] = id;
  mainStopped_[slot] = false;
  // Must come last: the release makes the fields above visible to mix() once it reads the new id.
  s.startId.store(id, std::memory_order_release);
  return id;
}

void AudioMixer::stop(Voice voice) {
  std::lock_guard lock(mainMutex_);
  if (!live(voice)) return;
  const int slot = int(voice & (kMaxVoices - 1));
  mainStopped_[slot] = true;
  slots_[slot].stopId.store(voice, std::memory_order_release);
}

bool AudioMixer::isPlaying(Voice voice) {
  std::lock_guard lock(mainMutex_);
  return live(voice);
}

void AudioMixer::setVolume(Voice voice, float volume) {
  std::lock_guard lock(mainMutex_);
  if (!live(voice)) return;
  slots_[voice & (kMaxVoices - 1)].volume.store(clampVolume(volume), std::memory_order_relaxed);
}

bool AudioMixer::render(Playing& v, float target, float* acc, int frames) {
  const std::uint64_t end = std::uint64_t(v.length) << kFixedBits;
  int i = 0;
  // Steady state at the clip's own rate: a plain multiply-add over runs of samples.
  if (!v.stopping && v.gain == target && v.step == kOne) {
    while (i < frames) {
      const std::uint32_t at = std::uint32_t(v.position >> kFixedBits);
      const int run = int(std::min<std::uint64_t>(std::uint64_t(frames - i), v.length - at));
      const std::int16_t* src = v.samples + at;
      const float gain = v.gain;
      for (int j = 0; j < run; ++j) acc[i + j] += gain * float(src[j]);
      i += run;
      v.position += std::uint64_t(run) << kFixedBits;
      if (v.position >= end) {
        if (!v.loop) return false;
        v.position -= end;
      }
    }
    return true;
  }
  // Fading, gliding or resampling: one frame at a time.
  for (; i < frames; ++i) {
    if (v.stopping) {
      v.gain -= v.fadeStep;
      if (v.gain <= 0.0f) return false;
    } else if (v.gain < target) {
      v.gain = std::min(target, v.gain + glideStep_);
    } else if (v.gain > target) {
      v.gain = std::max(target, v.gain - glideStep_);
    }
    const std::uint32_t at = std::uint32_t(v.position >> kFixedBits);
    float sample = float(v.samples[at]);
    const std::uint32_t frac = std::uint32_t(v.position);
    if (frac != 0) {
      // Past the last sample, a loop blends into its first sample and a single play into silence.
      const std::uint32_t next = at + 1 < v.length ? at + 1 : 0;
      const float after = at + 1 < v.length || v.loop ? float(v.samples[next]) : 0.0f;
      sample += (after - sample) * float(double(frac) / double(kOne));
    }
    acc[i] += v.gain * sample;
    v.position += v.step;
    if (v.position >= end) {
      if (!v.loop) return false;
      // A remainder, as one step can be longer than a whole short clip.
      v.position %= end;
    }
  }
  return true;
}

void AudioMixer::mix(std::int16_t* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    std::fill_n(acc_.begin(), n, 0.0f);
    for (int slot = 0; slot < kMaxVoices; ++slot) {
      Slot& s = slots_[slot];
      Playing& v = playing_[slot];
      const std::uint32_t start = s.startId.load(std::memory_order_acquire);
      if (start != v.id) {
        v = Playing{};
        v.id = start;
        v.active = true;
        v.samples = s.samples;
        v.length = s.length;
        v.step = s.step;
        v.loop = s.loop;
        v.gain = s.volume.load(std::memory_order_relaxed);
        if (s.stopId.load(std::memory_order_acquire) == start) v.active = false;  // stopped unheard
        if (!v.active) s.doneId.store(start, std::memory_order_release);
      }
      if (!v.active) continue;
      if (!v.stopping && s.stopId.load(std::memory_order_acquire) == v.id) {
        v.stopping = true;
        // Takes the current gain to zero in about rampFrames_ frames; the floor keeps the step
        // above zero, so a silent voice ends too.
        v.fadeStep = std::max(v.gain, 1e-6f) / float(rampFrames_);
      }
      const float target = s.volume.load(std::memory_order_relaxed);
      if (!render(v, target, acc_.data(), n)) {
        v.active = false;
        s.doneId.store(v.id, std::memory_order_release);
      }
    }
    for (int i = 0; i < n; ++i) {
      // Voices add up unbounded: two at 30000 give 60000, which is held at 32767 because the cast
      // needs a value in range.
      const float x = std::clamp(acc_[i], -32768.0f, 32767.0f);
      out[i] = std::int16_t(std::lrint(x));
    }
    out += n;
    frames -= n;
  }
}

}  // namespace tracery::platform
