#pragma once
// A small software mixer: the AudioDevice of backends whose audio output asks for samples.
//
// Threads: play, stop, isPlaying and setVolume may be called from any thread but the audio
// thread (normally the main thread); mix is called from one audio thread at a time. The two
// sides share only atomics per voice slot: mix takes no lock and allocates nothing.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio_device.h"

namespace tracery::platform {

class AudioMixer final : public AudioDevice {
 public:
  static constexpr int kMaxVoices = 32;  // voices sounding at once; play gives 0 beyond that

  // A mixer writing mono samples at `sampleRate` (clips at other rates are resampled).
  explicit AudioMixer(int sampleRate);

  // Starts a voice; 0 (no voice) for an empty clip or when every voice slot is busy. The
  // clip's samples must stay unchanged and alive while the voice sounds.
  Voice play(const AudioClip& clip, float volume, bool loop) override;
  // Fades the voice out over a few milliseconds, then frees it; isPlaying is false at once.
  void stop(Voice voice) override;
  // True from play until the voice is stopped or, for a one-shot, until mix has played its end.
  bool isPlaying(Voice voice) override;
  // Glides the voice to `volume` (0 to 1) over a few milliseconds, so changes do not click.
  void setVolume(Voice voice, float volume) override;

  // Audio thread: writes the next `frames` mono samples of all voices, saturating the sum.
  void mix(std::int16_t* out, int frames);

  // The output rate given at construction.
  int sampleRate() const { return sampleRate_; }
  // Length in frames of the fade of a stopped voice and of a volume glide from 0 to 1.
  int rampFrames() const { return rampFrames_; }

 private:
  static constexpr int kSlotBits = 5;
  static_assert((1 << kSlotBits) == kMaxVoices);
  static constexpr int kChunkFrames = 256;
  static constexpr int kFixedBits = 32;  // clip positions are 32.32 fixed point

  // What the main side hands to the audio side for one voice. The plain fields are written
  // only while the slot is free and published by the release store of `startId`; the audio
  // side reads them once, after the acquire load that sees the new id.
  struct Slot {
    const std::int16_t* samples = nullptr;
    std::uint32_t length = 0;
    std::uint64_t step = 0;  // clip samples per output frame, 32.32
    bool loop = false;
    std::atomic<std::uint32_t> startId{0};  // main → audio: the voice to start
    std::atomic<std::uint32_t> stopId{0};   // main → audio: the voice to fade out
    std::atomic<float> volume{0.0f};        // main → audio: target volume of the voice
    std::atomic<std::uint32_t> doneId{0};   // audio → main: the voice that has ended
  };

  // The audio side's copy of a sounding voice.
  struct Playing {
    std::uint32_t id = 0;
    bool active = false;
    const std::int16_t* samples = nullptr;
    std::uint32_t length = 0;
    std::uint64_t step = 0;
    std::uint64_t position = 0;  // 32.32
    bool loop = false;
    bool stopping = false;
    float gain = 0.0f;
    float fadeStep = 0.0f;
  };

  // Adds up to `frames` frames of `voice` to `acc`; false once the voice has ended.
  bool render(Playing& voice, float target, float* acc, int frames);
  bool slotFree(int slot) const;
  bool live(Voice voice) const;

  const int sampleRate_;
  const int rampFrames_;
  const float glideStep_;  // largest volume change per frame

  std::array<Slot, kMaxVoices> slots_;

  // Main side, guarded by mainMutex_ (the audio thread never takes it).
  mutable std::mutex mainMutex_;
  std::array<std::uint32_t, kMaxVoices> mainId_{};  // last voice started in each slot
  std::array<bool, kMaxVoices> mainStopped_{};
  std::uint32_t serial_ = 0;
  int nextSlot_ = 0;

  // Audio side.
  std::array<Playing, kMaxVoices> playing_{};
  std::array<float, kChunkFrames> acc_{};
};

}  // namespace tracery::platform
