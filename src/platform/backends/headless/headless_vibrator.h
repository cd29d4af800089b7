#pragma once
// Vibration for tests and scripted runs: records every buzz asked for.

#include <functional>
#include <vector>

#include "platform/vibrator.h"

namespace tracery::platform {

class HeadlessVibrator final : public Vibrator {
 public:
  void vibrate(int milliseconds) override {
    buzzes.push_back(milliseconds);
    if (onVibrate) onVibrate(milliseconds);
  }
  std::vector<int> buzzes;  // the durations asked for, in order
  std::function<void(int)> onVibrate;
};

}  // namespace tracery::platform
