#pragma once
// Vibration in the browser: navigator.vibrate where the browser has it and allows it (a
// phone's, after the player has touched the page); nothing elsewhere.

#include "platform/vibrator.h"

namespace tracery::platform {

class WebVibrator final : public Vibrator {
 public:
  void vibrate(int milliseconds) override;
};

}  // namespace tracery::platform
