/*
 * Uses localStorage until one call fails; failed_ then stays set for the object's life and storage
 * is not tried again, unlike in the preference store. The write or removal that failed is repeated
 * on memory_, so it still takes effect.
 */
#include "platform/backends/web/web_string_store.h"

#include <vector>

#include "platform/backends/web/local_storage.h"
#include "platform/log.h"

namespace tracery::platform {

std::optional<std::string> WebStringStore::getString(const std::string& key) {
  if (!failed_) {
    std::vector<char> text(256);
    for (;;) {
      const int n = localStorageGet(key.c_str(), text.data(), static_cast<int>(text.size()));
      if (n == -1) return std::nullopt;
      if (n == -2) break;
      if (n < static_cast<int>(text.size())) return std::string(text.data(), static_cast<std::size_t>(n));
      // A text of 300 bytes reports 300 against the first 256, so the second pass has 301 and
      // fits.
      text.resize(static_cast<std::size_t>(n) + 1);
    }
    fallBack();
  }
  return memory_.getString(key);
}

void WebStringStore::setString(const std::string& key, const std::string& value) {
  if (!failed_ && localStorageSet(key.c_str(), value.c_str())) return;
  fallBack();
  memory_.setString(key, value);
}

void WebStringStore::removeString(const std::string& key) {
  // A null value, not an empty text, asks for removal.
  if (!failed_ && localStorageSet(key.c_str(), nullptr)) return;
  fallBack();
  memory_.removeString(key);
}

void WebStringStore::fallBack() {
  if (failed_) return;
  failed_ = true;
  logLine("designs: browser storage is unavailable; designs are kept in memory for this session");
}

}  // namespace tracery::platform
