#pragma once
// Plays one clip through the world's audio device at a volume, once or looped.

#include "platform/audio_clip.h"
#include "platform/audio_device.h"
#include "platform/component.h"

namespace tracery::platform {

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  static constexpr std::string_view typeName = "AudioSource";
  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("volume", &AudioSource::volume).field("loop", &AudioSource::loop);
  }
  // A copy does not inherit the original's sounding voice.
  AudioSource() = default;
  AudioSource(const AudioSource& o) : ComponentOf<AudioSource>(o), clip(o.clip), volume(o.volume), loop(o.loop) {}

  // Starts the clip from its beginning (stopping this source's voice if it sounds).
  void play();
  // Stops the clip.
  void stop();
  // Whether the clip is sounding.
  bool isPlaying();
  // Sets the volume (0 to 1), also of the sounding voice.
  void setVolume(float v);

  const AudioClip* clip = nullptr;  // not owned; clips live for the process
  float volume = 1;
  bool loop = false;

 private:
  AudioDevice::Voice voice_ = 0;
};

}  // namespace tracery::platform
