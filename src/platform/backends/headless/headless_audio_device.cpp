/*
 * Simulates playback with a map of sounding voices whose remaining time falls only in advance.
 * One-shots that run out there are dropped without a Stop event, unlike voices ended by stop, and
 * looping ones stay until stopped.
 */
#include "platform/backends/headless/headless_audio_device.h"

#include <utility>

namespace tracery::platform {

AudioDevice::Voice HeadlessAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  const Voice v = next_++;
  voices_[v] = {clip.name, clip.seconds(), loop};
  record({Event::Kind::Play, clip.name, volume, loop});
  return v;
}

void HeadlessAudioDevice::stop(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Built before the erase, which destroys the clip name the iterator leads to.
  Event stopped{Event::Kind::Stop, it->second.clip, 0, it->second.loop};
  voices_.erase(it);
  record(std::move(stopped));
}

void HeadlessAudioDevice::record(Event event) {
  events_.push_back(event);
  if (onEvent) onEvent(event);  // a copy: the callback may play more and grow the record
}

int HeadlessAudioDevice::sounding(const std::string& clip) const {
  int n = 0;
  for (const auto& [voice, v] : voices_) n += v.clip == clip ? 1 : 0;
  return n;
}

bool HeadlessAudioDevice::isPlaying(Voice voice) { return voices_.count(voice) != 0; }

void HeadlessAudioDevice::setVolume(Voice, float) {}

void HeadlessAudioDevice::advance(double seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->second.loop) {
      it->second.remaining -= seconds;
      if (it->second.remaining <= 0) {
        // erase returns the next voice, so the loop must skip its own increment.
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace tracery::platform
