#pragma once
// A sound as mono 16-bit PCM at a fixed rate.

#include <cstdint>
#include <string>
#include <vector>

namespace tracery::platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // mono
  // Length in seconds.
  double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace tracery::platform
