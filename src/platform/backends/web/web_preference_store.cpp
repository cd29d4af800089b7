/*
 * Each setInt queues its value in unsaved_ and then tries to flush the queue, so a refused write
 * simply stays queued for a later flush. Reads ask that queue first and localStorage second,
 * through one lookup that getInt and hasKey share. failing_ spans the time from the first failure
 * to the next save that ends with an empty queue. The page's hide event reaches the current store
 * through liveStore.
 */
#include "platform/backends/web/web_preference_store.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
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
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i), v;
      // The newline separates keys from values in the returned text, so an entry containing one is
      // left out; it would shift every pair after it.
      if (k && k.startsWith("tracery.") && (v = localStorage.getItem(k)) !== null && !(k + v).includes("\n")) {
        // Eight characters is the length of "tracery.": the entry "tracery.level" holding 7
        // becomes "level\n7\n".
        text += k.substring(8) + "\n" + v + "\n";
      }
    }
  } catch (err) {
    return -2;
  }
  return trPut(text, out, capacity);
});

// A refusal arrives later as a rejected promise, which catch() takes; a browser without
// navigator.storage throws at once, which the try takes.
EM_JS(void, tr_prefs_persist, (), {
  try {
    navigator.storage.persist().catch(trIgnore);
  } catch (err) {
  }
});

namespace tracery::platform {

namespace {
// Longer than any decimal 32-bit integer: a longer value is malformed without reading it.
constexpr int kValueCapacity = 32;

// The store the page's hide event saves (one at a time; web/runtime.js listens for the event).
WebPreferenceStore* liveStore = nullptr;
}  // namespace

WebPreferenceStore::WebPreferenceStore() {
  tr_prefs_persist();
  liveStore = this;
}

WebPreferenceStore::~WebPreferenceStore() {
  // The last chance for kept writes, as the queue goes with the object.
  save();
  // A store constructed later may have registered itself meanwhile, and its registration must
  // stay.
  if (liveStore == this) liveStore = nullptr;
}

WebPreferenceStore::Read WebPreferenceStore::read(const std::string& key, std::int32_t& value) {
  char text[kValueCapacity];
  const int n = localStorageGet(key.c_str(), text, kValueCapacity);
  if (n == -2) return Read::Failed;
  if (n == -1) return Read::Absent;
  // The length can exceed what fitted in the buffer, so it is checked before the view is built: 31
  // characters are parsed, 32 or more count as malformed.
  const auto parsed = n < kValueCapacity ? parseStoredInt(std::string_view(text, static_cast<std::size_t>(n)))
                                         : std::nullopt;
  if (!parsed) {
    // The same key may be read many times, so its bad value is logged only once per store.
    if (std::find(reportedMalformed_.begin(), reportedMalformed_.end(), key) == reportedMalformed_.end()) {
      reportedMalformed_.push_back(key);
      logLine(std::string("prefs: ignoring the value of ") + kPrefix + key + ": not a decimal integer");
    }
    return Read::Malformed;
  }
  value = *parsed;
  return Read::Found;
}

std::optional<std::int32_t> WebPreferenceStore::lookup(const std::string& key) {
  // While storage refuses writes it still holds the older value, so the kept one must win.
  if (const auto kept = unsaved_.find(key)) return kept;
  std::int32_t value = 0;
  switch (read(key, value)) {
    case Read::Found: return value;
    case Read::Failed: failing(); break;
    case Read::Absent:
    case Read::Malformed: break;
  }
  return std::nullopt;
}

std::int32_t WebPreferenceStore::getInt(const std::string& key, std::int32_t defaultValue) {
  return lookup(key).value_or(defaultValue);
}

bool WebPreferenceStore::hasKey(const std::string& key) { return lookup(key).has_value(); }

void WebPreferenceStore::setInt(const std::string& key, std::int32_t value) {
  // Queued before saving, so that a refused value is not lost and older kept writes go out first.
  unsaved_.add(key, value);
  save();
}

bool WebPreferenceStore::save() {
  std::size_t saved = 0;
  for (const UnsavedWrites::Write& w : unsaved_.inOrder()) {
    // Stopping at the first refusal keeps the order: with three writes kept and the second
    // refused, saved is 1 and the last two go on waiting.
    if (!localStorageSet(w.key.c_str(), storedIntText(w.value).c_str())) break;
    ++saved;
  }
  unsaved_.saved(saved);
  if (!unsaved_.empty()) {
    failing();
    return false;
  }
  if (failing_) {
    failing_ = false;
    logLine("prefs: browser storage takes writes again; the progress kept in memory is saved");
  }
  return true;
}

std::map<std::string, std::int32_t> WebPreferenceStore::all() {
  bool ok = false;
  auto values = readAll(ok);
  if (!ok) failing();
  // Laid over last, so kept values replace stale stored ones; after a failed read they are the
  // whole result.
  unsaved_.overlay(values);
  return values;
}

std::map<std::string, std::int32_t> WebPreferenceStore::readAll(bool& ok) {
  std::map<std::string, std::int32_t> values;
  ok = false;
  std::vector<char> text(1024);
  for (;;) {
    const int n = tr_prefs_all(text.data(), static_cast<int>(text.size()));
    if (n < 0) return values;
    // A length equal to the buffer size is also too long: 1024 in 1024 bytes grows the buffer to
    // 1025 and reads again.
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
    // For "level\n7\n" keyEnd is 5 and valueEnd 7, so the value is one character long. Texts that
    // are not integers, such as those the string store keeps under the same prefix, are skipped
    // without a log line.
    if (const auto v = parseStoredInt(rest.substr(keyEnd + 1, valueEnd - keyEnd - 1))) values[std::string(key)] = *v;
    rest.remove_prefix(valueEnd + 1);
  }
  ok = true;
  return values;
}

void WebPreferenceStore::failing() {
  if (failing_) return;
  failing_ = true;
  logLine("prefs: browser storage is unavailable; progress is kept in memory and saved as soon as storage takes it");
}

}  // namespace tracery::platform

extern "C" {

// Writes what the store keeps (the page is being hidden).
EMSCRIPTEN_KEEPALIVE void tracery_prefs_save() {
  // The page may be hidden before a store exists or after it is gone.
  if (tracery::platform::liveStore) tracery::platform::liveStore->save();
}

}
