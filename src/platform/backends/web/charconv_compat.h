#pragma once
// Floating-point std::to_chars for the browser build. Debian's emscripten ships libc++ 13,
// whose <charconv> has the integer conversions only; the engine and the level tools format
// floats with std::to_chars. Force-included in the emscripten build (see src/CMakeLists.txt),
// it supplies the float and double overloads through snprintf, with the same results for
// the forms the code uses: the shortest text that reads back as the same value, and fixed,
// scientific or general with a precision. Compiles to nothing where libc++ has them.

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tracery::platform::charconv_compat {

inline std::to_chars_result put(char* first, char* last, const char* text, int length) {
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

template <class F>
std::to_chars_result shortest(char* first, char* last, F value, int maxDigits) {
  char text[64];
  int length = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    const F back = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(text, nullptr))
                                              : static_cast<F>(std::strtod(text, nullptr));
    if (back == value || value != value) break;
  }
  return put(first, last, text, length);
}

inline std::to_chars_result formatted(char* first, char* last, double value, std::chars_format fmt, int precision) {
  const char* spec = fmt == std::chars_format::fixed        ? "%.*f"
                     : fmt == std::chars_format::scientific ? "%.*e"
                     : fmt == std::chars_format::hex        ? "%.*a"
                                                            : "%.*g";
  char text[512];
  const int length = std::snprintf(text, sizeof text, spec, precision, value);
  if (length >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
  return put(first, last, text, length);
}

}  // namespace tracery::platform::charconv_compat

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
  return tracery::platform::charconv_compat::shortest(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tracery::platform::charconv_compat::shortest(first, last, value, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return tracery::platform::charconv_compat::formatted(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return tracery::platform::charconv_compat::formatted(first, last, value, fmt, precision);
}

}  // namespace std

#endif
