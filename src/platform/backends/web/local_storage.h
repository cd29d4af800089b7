#pragma once
// The browser's localStorage under keys "tracery." + the key, every access wrapped: storage
// itself may throw on access (storage disabled), and reads and writes may throw (private mode,
// quota). The stores built on it decide what a failure means.

namespace tracery::platform {

// Reads "tracery." + `key`: -1 when it is absent, -2 when storage threw, otherwise the text's
// length in bytes (written into `out`, terminated, only when it is shorter than `capacity`).
int localStorageGet(const char* key, char* out, int capacity);
// Writes `value` under "tracery." + `key` (removes the key when `value` is null); false when
// storage threw.
bool localStorageSet(const char* key, const char* value);

}  // namespace tracery::platform
