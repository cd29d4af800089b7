#include "platform/assert.h"
#include "platform/raise.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace tracery::platform::detail {

namespace {

// Writes the pieces to stderr and stops. Straight to the descriptor: no printf, no stdio,
// whose formatting and buffers the browser build would carry for these few messages.
[[noreturn]] void stopWriting(std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces) {
    for (std::size_t left = std::strlen(piece); left > 0;) {
      const ssize_t wrote = ::write(STDERR_FILENO, piece, left);
      if (wrote <= 0) break;  // stderr is gone: abort all the same
      piece += wrote;
      left -= static_cast<std::size_t>(wrote);
    }
  }
  std::abort();
}

}  // namespace

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number - 1, line).ptr;
  *end = '\0';
  stopWriting({"tracery: assertion failed: ", message, " (", condition, ") at ", file, ":",
               static_cast<const char*>(number), "\n"});
}

void stopWith(const char* text) { stopWriting({"tracery: stopped at ", text, "\n"}); }

}  // namespace tracery::platform::detail
