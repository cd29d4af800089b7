#pragma once
// The desktop's sound: an SDL audio device at the clips' rate, mono, whose callback pulls
// samples from the game's AudioMixer. Without a usable device the game plays on in silence:
// pump() then moves the mixer through time itself, so sounds still end when they would. Why
// there is no sound is problem()'s one line (ALSA's own error lines are silenced).

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"

namespace tracery::platform {

class SdlAudioOutput {
 public:
  // Opens the default output device for `mixer` (which must outlive this object) and starts
  // it. SDL's audio subsystem is started here if needed; any failure leaves it silent.
  explicit SdlAudioOutput(AudioMixer& mixer);
  // Stops the device (no callback runs after this returns).
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Whether a device plays the mixer.
  bool playing() const { return device_ != 0; }
  // Empty, or why there is no sound.
  const std::string& problem() const { return problem_; }
  // Silent mode: mixes `seconds` of sound and drops it; does nothing while a device plays.
  void pump(double seconds);

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  AudioMixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool startedSubsystem_ = false;
  std::string problem_;
  double owed_ = 0;  // silent mode: frames not yet mixed (fractions carried over)
  std::vector<std::int16_t> scratch_;
};

}  // namespace tracery::platform
