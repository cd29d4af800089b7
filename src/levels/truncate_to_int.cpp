#include "levels/truncate_to_int.h"

namespace tracery {

int truncateToInt(float value) {
  // Every float in [-2^31, 2^31) truncates to an int (-2^31 itself is INT_MIN); the
  // comparison is false for NaN.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return -1;
  return static_cast<int>(value);
}

}  // namespace tracery
