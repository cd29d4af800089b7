#include "platform/backends/web/web_string_store.h"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/log.h"

// -1 when the key is absent, -2 when storage threw; otherwise the text's length in bytes (the
// text itself only when it fits in `capacity`).
EM_JS(int, tr_strings_get, (const char* key, char* out, int capacity), {
  var v;
  try {
    v = window.localStorage.getItem("tracery." + UTF8ToString(key));
  } catch (err) {
    console.warn("tracery: localStorage.getItem failed", err);
    return -2;
  }
  if (v === null) return -1;
  var n = lengthBytesUTF8(v);
  if (n < capacity) stringToUTF8(v, out, capacity);
  return n;
});

// 1 when done; 0 when storage threw. A null value removes the key.
EM_JS(int, tr_strings_set, (const char* key, const char* value), {
  try {
    var k = "tracery." + UTF8ToString(key);
    if (value) window.localStorage.setItem(k, UTF8ToString(value));
    else window.localStorage.removeItem(k);
    return 1;
  } catch (err) {
    console.warn("tracery: localStorage write failed", err);
    return 0;
  }
});

namespace tracery::platform {

std::optional<std::string> WebStringStore::getString(const std::string& key) {
  if (!failed_) {
    std::vector<char> text(256);
    for (;;) {
      const int n = tr_strings_get(key.c_str(), text.data(), static_cast<int>(text.size()));
      if (n == -1) return std::nullopt;
      if (n == -2) break;
      if (n < static_cast<int>(text.size())) return std::string(text.data(), static_cast<std::size_t>(n));
      text.resize(static_cast<std::size_t>(n) + 1);
    }
    fallBack();
  }
  return memory_.getString(key);
}

void WebStringStore::setString(const std::string& key, const std::string& value) {
  if (!failed_ && tr_strings_set(key.c_str(), value.c_str())) return;
  fallBack();
  memory_.setString(key, value);
}

void WebStringStore::removeString(const std::string& key) {
  if (!failed_ && tr_strings_set(key.c_str(), nullptr)) return;
  fallBack();
  memory_.removeString(key);
}

void WebStringStore::fallBack() {
  if (failed_) return;
  failed_ = true;
  logLine("designs: browser storage is unavailable; designs are kept in memory for this session");
}

}  // namespace tracery::platform
