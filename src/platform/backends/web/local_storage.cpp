#include "platform/backends/web/local_storage.h"

#include <emscripten/emscripten.h>

EM_JS(int, tr_storage_get, (const char* key, char* out, int capacity), {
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

EM_JS(int, tr_storage_set, (const char* key, const char* value), {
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

int localStorageGet(const char* key, char* out, int capacity) { return tr_storage_get(key, out, capacity); }

bool localStorageSet(const char* key, const char* value) { return tr_storage_set(key, value) != 0; }

}  // namespace tracery::platform
