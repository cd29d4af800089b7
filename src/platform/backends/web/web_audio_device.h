#pragma once
// Sound through WebAudio: each clip becomes an AudioBuffer once (at its own sample rate; the
// browser resamples), each voice a buffer source through its own gain. Browsers let audio
// start only once the player has interacted with the page, so the audio context is made on
// the first touch, click or key; a voice started before that is remembered, and the ones
// still alive then (the looping music) start sounding. A page without WebAudio is silent,
// never broken.

#include <cstdint>

#include "platform/audio_device.h"

namespace tracery::platform {

class WebAudioDevice final : public AudioDevice {
 public:
  // Listens for the first interaction, which creates the audio context.
  WebAudioDevice();

  Voice play(const AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  bool isPlaying(Voice voice) override;
  void setVolume(Voice voice, float volume) override;

 private:
  Voice next_ = 1;
};

}  // namespace tracery::platform
