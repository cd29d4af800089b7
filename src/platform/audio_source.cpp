/*
 * Keeps at most one voice per source, remembering its handle so that later calls reach it; zero
 * means none.
 */
#include "platform/audio_source.h"

#include "platform/world.h"

namespace tracery::platform {

void AudioSource::play() {
  if (!clip) return;
  AudioDevice& device = world().audio();
  if (voice_ && device.isPlaying(voice_)) device.stop(voice_);
  voice_ = device.play(*clip, volume, loop);
}

void AudioSource::stop() {
  if (!voice_) return;
  world().audio().stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() { return voice_ != 0 && world().audio().isPlaying(voice_); }

void AudioSource::setVolume(float v) {
  // Kept even with no voice, so the next play starts at it.
  volume = v;
  if (voice_) world().audio().setVolume(voice_, v);
}

}  // namespace tracery::platform
