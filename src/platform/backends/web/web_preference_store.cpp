#include "platform/backends/web/web_preference_store.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "platform/backends/web/local_storage.h"
#include "platform/backends/web/stored_int.h"
#include "platform/log.h"

// Every access is wrapped: localStorage itself may throw on access (storage disabled), and
// reading it may throw. -2 means it threw. Single keys go through local_storage.h.

EM_JS(int, tr_prefs_all, (char* out, int capacity), {
  var text = "";
  try {
    var s = window.localStorage;
    for (var i = 0; i < s.length; i++) {
      var k = s.key(i);
      if (k === null || k.indexOf("tracery.") !== 0 || k.indexOf("\n") >= 0) continue;
      var v = s.getItem(k);
      if (v === null || v.indexOf("\n") >= 0) continue;
      text += k.substring(8) + "\n" + v + "\n";
    }
  } catch (err) {
    return -2;
  }
  var n = lengthBytesUTF8(text);
  if (n < capacity) stringToUTF8(text, out, capacity);
  return n;
});

EM_JS(void, tr_prefs_persist, (), {
  try {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  } catch (err) {
  }
});

namespace tracery::platform {

namespace {
// Longer than any decimal 32-bit integer: a longer value is malformed without reading it.
constexpr int kValueCapacity = 32;
}  // namespace

WebPreferenceStore::WebPreferenceStore() { tr_prefs_persist(); }

WebPreferenceStore::Read WebPreferenceStore::read(const std::string& key, std::int32_t& value) {
  char text[kValueCapacity];
  const int n = localStorageGet(key.c_str(), text, kValueCapacity);
  if (n == -2) return Read::Failed;
  if (n == -1) return Read::Absent;
  const auto parsed = n < kValueCapacity ? parseStoredInt(std::string_view(text, static_cast<std::size_t>(n)))
                                         : std::nullopt;
  if (!parsed) {
    if (reportedMalformed_.insert(key).second) {
      logLine(std::string("prefs: ignoring the value of ") + kPrefix + key + ": not a decimal integer");
    }
    return Read::Malformed;
  }
  value = *parsed;
  return Read::Found;
}

std::int32_t WebPreferenceStore::getInt(const std::string& key, std::int32_t defaultValue) {
  if (!failed_) {
    std::int32_t value = 0;
    switch (read(key, value)) {
      case Read::Found: return value;
      case Read::Absent:
      case Read::Malformed: return defaultValue;
      case Read::Failed: fallBack(); break;
    }
  }
  return memory_.getInt(key, defaultValue);
}

void WebPreferenceStore::setInt(const std::string& key, std::int32_t value) {
  if (!failed_) {
    if (localStorageSet(key.c_str(), storedIntText(value).c_str())) return;
    fallBack();
  }
  memory_.setInt(key, value);
}

bool WebPreferenceStore::hasKey(const std::string& key) {
  if (!failed_) {
    std::int32_t value = 0;
    switch (read(key, value)) {
      case Read::Found: return true;
      case Read::Absent:
      case Read::Malformed: return false;
      case Read::Failed: fallBack(); break;
    }
  }
  return memory_.hasKey(key);
}

std::map<std::string, std::int32_t> WebPreferenceStore::all() {
  if (!failed_) {
    bool ok = false;
    auto values = readAll(ok);
    if (ok) return values;
    fallBack();
  }
  return memory_.all();
}

std::map<std::string, std::int32_t> WebPreferenceStore::readAll(bool& ok) {
  std::map<std::string, std::int32_t> values;
  ok = false;
  std::vector<char> text(1024);
  for (;;) {
    const int n = tr_prefs_all(text.data(), static_cast<int>(text.size()));
    if (n < 0) return values;
    if (n < static_cast<int>(text.size())) {
      text.resize(static_cast<std::size_t>(n));
      break;
    }
    text.resize(static_cast<std::size_t>(n) + 1);  // storage grew meanwhile: read again
  }
  std::string_view rest(text.data(), text.size());
  while (!rest.empty()) {
    const auto keyEnd = rest.find('\n');
    if (keyEnd == std::string_view::npos) break;
    const auto valueEnd = rest.find('\n', keyEnd + 1);
    if (valueEnd == std::string_view::npos) break;
    const std::string_view key = rest.substr(0, keyEnd);
    if (const auto v = parseStoredInt(rest.substr(keyEnd + 1, valueEnd - keyEnd - 1))) values[std::string(key)] = *v;
    rest.remove_prefix(valueEnd + 1);
  }
  ok = true;
  return values;
}

void WebPreferenceStore::fallBack() {
  if (failed_) return;
  // Whatever storage still lets us read is the session's starting point.
  bool ok = false;
  for (const auto& [key, value] : readAll(ok)) memory_.setInt(key, value);
  failed_ = true;
  logLine("prefs: browser storage is unavailable; progress is kept in memory for this session");
}

}  // namespace tracery::platform
