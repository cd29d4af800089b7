#include "platform/calendar.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// Today in the browser's time zone, packed as year * 512 + month (0-11) * 32 + day: the page's
// own Date, not the C library's clock and time zone code.
EM_JS(int, tr_today, (), {
  var d = new Date();
  return d.getFullYear() * 512 + d.getMonth() * 32 + d.getDate();
});
#else
#include <ctime>
#endif

namespace tracery::platform {

LocalDate SystemCalendar::today() {
#ifdef __EMSCRIPTEN__
  const int packed = tr_today();
  return {packed >> 9, (packed >> 5 & 15) + 1, packed & 31};
#else
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
#endif
}

}  // namespace tracery::platform
