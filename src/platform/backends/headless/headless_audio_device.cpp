#include "platform/backends/headless/headless_audio_device.h"

namespace tracery::platform {

AudioDevice::Voice HeadlessAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  const Voice v = next_++;
  voices_[v] = {clip.name, clip.seconds(), loop};
  events_.push_back({Event::Kind::Play, clip.name, volume, loop});
  return v;
}

void HeadlessAudioDevice::stop(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  events_.push_back({Event::Kind::Stop, it->second.clip, 0, it->second.loop});
  voices_.erase(it);
}

bool HeadlessAudioDevice::isPlaying(Voice voice) { return voices_.count(voice) != 0; }

void HeadlessAudioDevice::setVolume(Voice, float) {}

void HeadlessAudioDevice::advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop) {
      it->second.remaining -= seconds;
      if (it->second.remaining <= 0) {
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace tracery::platform
