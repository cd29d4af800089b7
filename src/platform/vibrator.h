#pragma once
// A short buzz of the device, where it has one and the platform allows it (a phone's browser).

namespace tracery::platform {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // Buzzes for about `milliseconds`; does nothing where the device or the platform cannot.
  virtual void vibrate(int milliseconds) = 0;
};

}  // namespace tracery::platform
