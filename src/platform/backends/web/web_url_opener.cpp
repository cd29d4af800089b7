/*
 * Parses the address with the browser's URL class first, so the scheme tested and the href opened
 * come from the same result; a refusal is logged and returned as false.
 */
#include "platform/backends/web/web_url_opener.h"

#include <emscripten/emscripten.h>

#include "platform/log.h"

EM_JS(int, tr_open_url, (const char* address), {
  var u;
  try {
    u = new URL(trText(address));
  } catch (err) {
    return 0;
  }
  if (!/^https?:$/.test(u.protocol)) return 0;
  window.open(u.href, "_blank", "noopener,noreferrer");
  return 1;
});

namespace tracery::platform {

bool WebUrlOpener::open(const std::string& address) {
  if (tr_open_url(address.c_str())) return true;
  logLine("links: not opening an address that is not http or https");
  return false;
}

}  // namespace tracery::platform
