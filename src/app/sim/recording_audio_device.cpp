/*
 * Wraps a sound device and sorts each clip by name into music or effect. Effects pile up until
 * takeEffects() empties the list, while music is tracked as a set of voices, so reports mark
 * changes between silence and sound rather than single voices.
 */
#include "app/sim/recording_audio_device.h"

namespace tracery::sim {

RecordingAudioDevice::RecordingAudioDevice(platform::AudioDevice& inner,
                                           std::function<void(const std::string&)> report)
    : inner_(inner), report_(std::move(report)) {}

void RecordingAudioDevice::pruneMusic() {
  // A music voice may end by itself (a clip that does not loop): forget it quietly here and
  // let musicPlaying() tell the truth.
  std::erase_if(musicVoices_, [&](Voice v) { return !inner_.isPlaying(v); });
}

RecordingAudioDevice::Voice RecordingAudioDevice::play(const platform::AudioClip& clip, float volume, bool loop) {
  const Voice v = inner_.play(clip, volume, loop);
  if (clip.name == kMusicClip) {
    pruneMusic();
    // Measured after pruning and before the insert: a second music voice started over a sounding
    // one adds no report, but one started after the last ended does.
    const bool wasPlaying = !musicVoices_.empty();
    if (v) musicVoices_.insert(v);
    if (!wasPlaying) report_("music: playing");
  } else {
    effects_.push_back(clip.name);
    report_("sound: " + clip.name);
  }
  return v;
}

void RecordingAudioDevice::stop(Voice voice) {
  // Erasing tells whether the voice was tracked as music; stopping an effect, or music already
  // forgotten, reports nothing.
  const bool music = musicVoices_.erase(voice) != 0;
  inner_.stop(voice);
  if (music) {
    // Voices that ended by themselves must not hold back the stopped report.
    pruneMusic();
    if (musicVoices_.empty()) report_("music: stopped");
  }
}

bool RecordingAudioDevice::isPlaying(Voice voice) { return inner_.isPlaying(voice); }

void RecordingAudioDevice::setVolume(Voice voice, float volume) { inner_.setVolume(voice, volume); }

std::vector<std::string> RecordingAudioDevice::takeEffects() {
  std::vector<std::string> out;
  out.swap(effects_);
  return out;
}

bool RecordingAudioDevice::musicPlaying() {
  pruneMusic();
  return !musicVoices_.empty();
}

}  // namespace tracery::sim
