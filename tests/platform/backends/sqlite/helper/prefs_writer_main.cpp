// The child of the kill and race tests: opens the SQLite store and writes keys, acknowledging
// each write on standard output once setInt has returned.
//
// usage: tracery_prefs_writer STORE FIRST           (the kill test)
//   For i = FIRST, FIRST+1, ...: writes "k<i % 128>" = i, then "last" = i, then sends i (4
//   bytes), until it is killed.
// usage: tracery_prefs_writer STORE FIRST COUNT     (the race test)
//   Waits for one byte on standard input (so that several start at once), then for i = 0 to
//   COUNT - 1 writes "w<FIRST>.<i>" = i and sends i, then closes the store and exits 0.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/backends/sqlite/sqlite_preference_store.h"

namespace {

bool acknowledge(std::int32_t i) {
  const char* bytes = reinterpret_cast<const char*>(&i);
  std::size_t sent = 0;
  while (sent < sizeof i) {
    ssize_t n = ::write(STDOUT_FILENO, bytes + sent, sizeof i - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  const std::int32_t first = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
  if (argc == 4) {
    const std::int32_t count = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));
    char go = 0;
    while (::read(STDIN_FILENO, &go, 1) < 0 && errno == EINTR) {
    }
    auto store = tracery::platform::SqlitePreferenceStore::open(argv[1]);
    for (std::int32_t i = 0; i < count; ++i) {
      store->setInt("w" + std::to_string(first) + "." + std::to_string(i), i);
      if (!acknowledge(i)) return 1;
    }
    return 0;
  }
  auto store = tracery::platform::SqlitePreferenceStore::open(argv[1]);
  // Bounded, so that a child whose parent went away does not write forever.
  for (std::int32_t i = first; i < first + 1000000; ++i) {
    store->setInt("k" + std::to_string(i % 128), i);
    store->setInt("last", i);
    if (!acknowledge(i)) return 1;
  }
  return 0;
}
