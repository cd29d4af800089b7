#include "platform/assert.h"
#include "platform/raise.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace tracery::platform::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  // Put together piece by piece: no printf, whose formatting the browser build would carry.
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number - 1, line).ptr;
  *end = '\0';
  for (const char* piece : {"tracery: assertion failed: ", message, " (", condition, ") at ", file, ":",
                            static_cast<const char*>(number), "\n"}) {
    std::fputs(piece, stderr);
  }
  std::fflush(stderr);
  std::abort();
}

void stopWith(const char* text) {
  for (const char* piece : {"tracery: stopped at ", text, "\n"}) std::fputs(piece, stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tracery::platform::detail
