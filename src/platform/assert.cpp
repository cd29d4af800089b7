#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace tracery::platform::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "tracery: assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace tracery::platform::detail
