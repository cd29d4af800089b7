#pragma once
// Sound output for tests and scripted runs: records every play and stop, plays nothing.

#include <functional>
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
  // How many voices of clip `clip` are sounding.
  int sounding(const std::string& clip) const;
  // Every play and stop so far, in order.
  const std::vector<Event>& events() const { return events_; }
  // Forgets the recorded events (voices keep playing).
  void clearEvents() { events_.clear(); }

  // Called with every play and stop as it happens, after the device has taken it in (so
  // `sounding` already counts it).
  std::function<void(const Event&)> onEvent;

 private:
  void record(Event event);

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
