#include "platform/assert.h"
#include "platform/raise.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace tracery::platform::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  // Written piece by piece straight to the descriptor: no printf, no stdio, whose formatting
  // and buffers the browser build would carry for this one message.
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number - 1, line).ptr;
  *end = '\0';
  for (const char* piece : {"tracery: assertion failed: ", message, " (", condition, ") at ", file, ":",
                            static_cast<const char*>(number), "\n"}) {
    for (std::size_t left = std::strlen(piece); left > 0;) {
      const ssize_t wrote = ::write(STDERR_FILENO, piece, left);
      if (wrote <= 0) break;  // stderr is gone: abort all the same
      piece += wrote;
      left -= static_cast<std::size_t>(wrote);
    }
  }
  std::abort();
}

void stopWith(const char* text) {
  for (const char* piece : {"tracery: stopped at ", text, "\n"}) std::fputs(piece, stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tracery::platform::detail
