#pragma once
// The runner's sound output: passes everything on to the headless device and reports, as it
// happens, every effect played ("sound: NAME") and every start and stop of the music
// ("music: playing" / "music: stopped"). Effects are kept for `expect sounds`.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace tracery::sim {

class RecordingAudioDevice final : public platform::AudioDevice {
 public:
  // The clip name of the background music; every other clip is an effect.
  static constexpr const char* kMusicClip = "music";

  // Forwards to `inner` (not owned) and reports through `report`.
  RecordingAudioDevice(platform::AudioDevice& inner, std::function<void(const std::string&)> report);

  Voice play(const platform::AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  bool isPlaying(Voice voice) override;
  void setVolume(Voice voice, float volume) override;

  // The effects played since the last call, in order, and forgets them.
  std::vector<std::string> takeEffects();
  // Whether the music is sounding.
  bool musicPlaying();

 private:
  void pruneMusic();

  platform::AudioDevice& inner_;
  std::function<void(const std::string&)> report_;
  std::vector<std::string> effects_;
  std::set<Voice> musicVoices_;
};

}  // namespace tracery::sim
