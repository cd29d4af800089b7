#pragma once
// Sound output for tests and scripted runs: records every play and stop, plays nothing.

#include <map>
#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace tracery::platform {

class HeadlessAudioDevice final : public AudioDevice {
 public:
  struct Event {
    enum class Kind { Play, Stop } kind;
    std::string clip;
    float volume;
    bool loop;
  };

  Voice play(const AudioClip& clip, float volume, bool loop) override;
  void stop(Voice voice) override;
  bool isPlaying(Voice voice) override;
  void setVolume(Voice voice, float volume) override;

  // Advances time: one-shot voices end once their clip's length has passed.
  void advance(double seconds);
  // Every play and stop so far, in order.
  const std::vector<Event>& events() const { return events_; }
  // Forgets the recorded events (voices keep playing).
  void clearEvents() { events_.clear(); }

 private:
  struct Voice_ {
    std::string clip;
    double remaining;
    bool loop;
  };
  std::map<Voice, Voice_> voices_;
  Voice next_ = 1;
  std::vector<Event> events_;
};

}  // namespace tracery::platform
