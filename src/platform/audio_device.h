#pragma once
// The backend's sound output: voices that play clips at a volume, looped or once.

#include <cstdint>

#include "platform/audio_clip.h"

namespace tracery::platform {

class AudioDevice {
 public:
  using Voice = std::uint32_t;  // 0 is no voice
  virtual ~AudioDevice() = default;
  // Starts `clip` (which outlives the voice) at `volume` (0 to 1); returns its voice.
  virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
  // Stops a voice; unknown or finished voices are ignored.
  virtual void stop(Voice voice) = 0;
  // Whether the voice is still sounding.
  virtual bool isPlaying(Voice voice) = 0;
  // Changes the volume of a sounding voice.
  virtual void setVolume(Voice voice, float volume) = 0;
};

}  // namespace tracery::platform
