/*
 * Limits the duration to 0-1000 ms and swallows the exception raised where navigator.vibrate does
 * not exist, so callers need no check.
 */
#include "platform/backends/web/web_vibrator.h"

#include <emscripten/emscripten.h>

#include <algorithm>

EM_JS(void, tr_vibrate, (int milliseconds), {
  try {
    navigator.vibrate(milliseconds);
  } catch (err) {
  }
});

namespace tracery::platform {

void WebVibrator::vibrate(int milliseconds) { tr_vibrate(std::clamp(milliseconds, 0, 1000)); }

}  // namespace tracery::platform
