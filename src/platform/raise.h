#pragma once
// TRACERY_RAISE(error): reports a failure the caller is told about by an exception. Builds
// without exceptions (the browser build) have no caller that could catch it, so there it is a
// programmer error: the error as written in the source goes to stderr and the program stops, as
// at an assertion. The error is not even built there, so its message costs that build nothing.

namespace tracery::platform::detail {
// Prints "tracery: stopped at TEXT" to stderr and aborts.
[[noreturn]] void stopWith(const char* text);
}  // namespace tracery::platform::detail

#if defined(__cpp_exceptions)
#define TRACERY_RAISE(...) throw __VA_ARGS__
#else
#define TRACERY_RAISE(...) ::tracery::platform::detail::stopWith(#__VA_ARGS__)
#endif
