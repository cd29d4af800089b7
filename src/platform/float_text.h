#pragma once
// Floating-point numbers as text and back: the one place the code converts them. Where the
// standard library has the floating-point <charconv> conversions they do the work; emscripten's
// libc++ 13 has only the integer ones, so the browser build goes through snprintf and strtod
// and gives the same texts. Header-only, so that levels/ (which links nothing of the engine)
// can use it too.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace tracery::platform {

// The conversions through the C library, for a standard library without floating-point
// <charconv>. Compiled everywhere so that the native tests hold them to <charconv>'s results.
namespace float_text_fallback {

// `text` read as an F, rounded once (a float read through a double could round twice).
template <class F>
F readBack(const char* text) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// A positive decimal: significant digits ("125") and the power of ten of the first (2 for 125).
struct Decimal {
  std::string digits;
  int exponent = 0;

  // `magnitude` (positive) rounded to `count` significant digits.
  static Decimal rounded(double magnitude, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);  // "d[.ddd]e(+|-)XX"
    Decimal d;
    const char* c = text;
    for (; *c != 'e'; ++c) {
      if (*c != '.') d.digits += *c;
    }
    d.exponent = std::atoi(c + 1);
    return d;
  }
  // The decimal one unit of the last digit greater.
  Decimal next() const {
    Decimal d = *this;
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');  // 99 -> 100: one power of ten up, same count
      d.digits.pop_back();
      ++d.exponent;
    } else {
      ++d.digits[i - 1];
    }
    return d;
  }
  // As scientific text: "1.25e+02", the exponent with a sign and at least two digits.
  std::string scientific() const {
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%+03d", exponent);
    return digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + exp;
  }
  template <class F>
  bool readsBackAs(F magnitude) const {
    return readBack<F>(scientific().c_str()) == magnitude;
  }
};

// The shortest text that reads back as exactly `value`, in the form std::to_chars chooses:
// the fewest significant digits, the decimal of that many digits nearest the value, written
// fixed or scientific, whichever is shorter (fixed on a tie).
template <class F>
std::string shortest(F value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const F magnitude = std::fabs(value);
  int binaryExponent = 0;
  const bool powerOfTwo = std::frexp(magnitude, &binaryExponent) == F(0.5);
  Decimal d;
  for (int count = 1; count <= std::numeric_limits<F>::max_digits10; ++count) {
    d = Decimal::rounded(magnitude, count);
    if (d.readsBackAs(magnitude)) break;
    // Above a power of two the values stand twice as far apart as below it, so the decimal
    // just above may read back where the nearest one, below, does not.
    if (powerOfTwo && d.next().readsBackAs(magnitude)) {
      d = d.next();
      break;
    }
  }

  const int count = static_cast<int>(d.digits.size());
  std::string fixed;
  if (d.exponent < 0) {
    fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (d.exponent + 1 >= count) {
    // A whole number: every fixed text of its length reads back, and to_chars writes the one
    // nearest the value, which is the value itself ("33788128", not "33788130").
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    fixed = whole;
  } else {
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    fixed = d.digits.substr(0, point) + "." + d.digits.substr(point);
  }
  const std::string scientific = d.scientific();
  return (value < 0 ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// `value` rounded to `decimals` digits after the point.
inline std::string fixed(double value, int decimals) {
  char text[512];
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return length >= 0 && length < static_cast<int>(sizeof text) ? std::string(text, static_cast<std::size_t>(length))
                                                                : std::string();
}

// Whether `text` is, in full, a number as std::from_chars reads one in the general format: an
// optional '-', digits with at most one point (at least one digit), an optional exponent.
// strtod alone would also take spaces, a '+', hex, "inf" and "nan".
inline bool isPlainNumber(std::string_view text) {
  std::size_t i = 0;
  auto digitsFrom = [&]() {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digitsFrom();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digitsFrom();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digitsFrom() == 0) return false;
  }
  return i == text.size();
}

// The finite number `text` spells in full; empty for any other text or a value out of range.
template <class F>
std::optional<F> parse(std::string_view text) {
  if (!isPlainNumber(text)) return std::nullopt;
  const std::string copy(text);  // strtod needs the terminating NUL
  errno = 0;
  const F value = readBack<F>(copy.c_str());
  // ERANGE also flags a subnormal result, which is in range; overflow and underflow to zero are not.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace float_text_fallback

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// The conversions through <charconv>.
namespace float_text_charconv {

template <class F>
std::string shortest(F value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

inline std::string fixed(double value, int decimals) {
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

template <class F>
std::optional<F> parse(std::string_view text) {
  F value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace float_text_charconv

namespace float_text_chosen = float_text_charconv;
#else
namespace float_text_chosen = float_text_fallback;
#endif

// The shortest text that reads back as exactly `value`, fixed or scientific, whichever is
// shorter: "80", "0.1", "1e+30", "-0", "nan", "-inf".
inline std::string formatFloat(float value) { return float_text_chosen::shortest(value); }
inline std::string formatFloat(double value) { return float_text_chosen::shortest(value); }

// `value` rounded to `decimals` digits after the point: formatFixed(7.55, 1) is "7.5" (7.55
// is a little less in binary).
inline std::string formatFixed(double value, int decimals) { return float_text_chosen::fixed(value, decimals); }

// The finite number `text` spells in full: an optional '-', digits with an optional point, an
// optional exponent. Empty for anything else ("", "+1", " 1", "0x1", "inf", "1e999").
inline std::optional<double> parseDouble(std::string_view text) { return float_text_chosen::parse<double>(text); }
inline std::optional<float> parseFloat(std::string_view text) { return float_text_chosen::parse<float>(text); }

}  // namespace tracery::platform
