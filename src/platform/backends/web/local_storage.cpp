/*
 * Passes storage calls straight to JavaScript functions that catch what localStorage throws, log a
 * warning and return a code, so the caller sees a failure as a plain result.
 */
#include "platform/backends/web/local_storage.h"

#include <emscripten/emscripten.h>

EM_JS(int, tr_storage_get, (const char* key, char* out, int capacity), {
  var v;
  try {
    v = localStorage.getItem("tracery." + trText(key));
  } catch (err) {
    console.warn("tracery: localStorage.getItem failed", err);
    return -2;
  }
  return v === null ? -1 : trPut(v, out, capacity);
});

EM_JS(int, tr_storage_set, (const char* key, const char* value), {
  try {
    var k = "tracery." + trText(key);
    // A null pointer arrives as 0 and removes the key; an empty string has a non-zero address and
    // is stored.
    value ? localStorage.setItem(k, trText(value)) : localStorage.removeItem(k);
    return 1;
  } catch (err) {
    console.warn("tracery: localStorage write failed", err);
    return 0;
  }
});

namespace tracery::platform {

int localStorageGet(const char* key, char* out, int capacity) { return tr_storage_get(key, out, capacity); }

bool localStorageSet(const char* key, const char* value) { return tr_storage_set(key, value) != 0; }

}  // namespace tracery::platform
