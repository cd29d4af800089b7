// The child of the kill test: opens the SQLite store and writes keys in a loop, acknowledging
// each write on standard output once setInt has returned, until it is killed.
//
// usage: tracery_prefs_writer STORE FIRST
// For i = FIRST, FIRST+1, ...: writes "k<i % 128>" = i, then "last" = i, then sends i (4 bytes).

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/backends/sqlite/sqlite_preference_store.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  auto store = tracery::platform::SqlitePreferenceStore::open(argv[1]);
  const std::int32_t first = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
  // Bounded, so that a child whose parent went away does not write forever.
  for (std::int32_t i = first; i < first + 1000000; ++i) {
    store->setInt("k" + std::to_string(i % 128), i);
    store->setInt("last", i);
    const char* bytes = reinterpret_cast<const char*>(&i);
    std::size_t sent = 0;
    while (sent < sizeof i) {
      ssize_t n = ::write(STDOUT_FILENO, bytes + sent, sizeof i - sent);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 1;
      sent += static_cast<std::size_t>(n);
    }
  }
  return 0;
}
