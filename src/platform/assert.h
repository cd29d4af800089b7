#pragma once
// TRACERY_ASSERT: stops the program with a message at a programmer error (a call that the
// engine's contract forbids), where going on would be undefined behaviour. Active in builds
// without NDEBUG (dev, asan, tsan, fuzz); compiled out of release and web builds, where the
// condition is not evaluated.

namespace tracery::platform::detail {
// Prints "tracery: assertion failed: MESSAGE (CONDITION) at FILE:LINE" to stderr and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace tracery::platform::detail

#ifdef NDEBUG
#define TRACERY_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define TRACERY_ASSERT(condition, message)                                                      \
  ((condition) ? static_cast<void>(0)                                                           \
               : ::tracery::platform::detail::assertFailed(#condition, message, __FILE__, __LINE__))
#endif
