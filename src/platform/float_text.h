#pragma once
// Floating-point numbers as text and back: the one place the code converts them. Where the
// standard library has the floating-point <charconv> conversions they do the work; emscripten's
// libc++ 13 has only the integer ones, so the browser build uses exact conversions of our own
// (big integers, no C library) that give the same texts. Header-only, so that levels/ (which
// links nothing of the engine) can use it too.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "platform/big_unsigned.h"

namespace tracery::platform {

// The conversions done exactly with big integers, for a standard library without
// floating-point <charconv>; they give the texts <charconv> gives. Compiled everywhere so that
// the native tests hold them to <charconv>'s results.
namespace float_text_fallback {

// The layout of F: significand bits (with the implicit one) and the exponent of the
// lowest subnormal's unit.
template <class F>
struct Layout;
template <>
struct Layout<float> {
  using Bits = std::uint32_t;
  static constexpr int kPrecision = 24, kMinExponent = -149, kDigits = 9;
};
template <>
struct Layout<double> {
  using Bits = std::uint64_t;
  static constexpr int kPrecision = 53, kMinExponent = -1074, kDigits = 17;
};

// The bits of a float (std::bit_cast, which emscripten's libc++ 13 lacks).
template <class To, class From>
To sameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// A positive finite F as significand * 2^exponent.
struct Binary {
  std::uint64_t significand;
  int exponent;
  bool lowerGapNarrower;  // the float below is nearer than the float above (a power of two)
};

template <class F>
Binary decompose(F magnitude) {
  using L = Layout<F>;
  const auto bits = static_cast<std::uint64_t>(sameBits<typename L::Bits>(magnitude));
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << (L::kPrecision - 1)) - 1);
  const int biased = static_cast<int>(bits >> (L::kPrecision - 1));
  if (biased == 0) return {fraction, L::kMinExponent, false};
  return {fraction | (std::uint64_t{1} << (L::kPrecision - 1)), L::kMinExponent + biased - 1,
          fraction == 0 && biased > 1};
}

// `magnitude` (positive, finite) * 10^decimals, rounded to an integer, ties to even.
template <class F>
BigUnsigned scaledRounded(F magnitude, int decimals) {
  const Binary b = decompose(magnitude);
  BigUnsigned n(b.significand);
  n.mulPow10(decimals);
  if (b.exponent >= 0) {
    n.shiftLeft(b.exponent);
    return n;
  }
  const int drop = -b.exponent;
  const bool half = n.bit(drop - 1), belowHalf = n.lowBitsZero(drop - 1);
  n.shiftRight(drop);
  if (half && (!belowHalf || n.bit(0))) n.mulAdd(1, 1);
  return n;
}

// "nan", "inf" and the sign, the texts of the values that have no digits (null for the others).
template <class F>
const char* special(F value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return nullptr;
}

// The shortest text that reads back as exactly `value`, in the form std::to_chars chooses:
// the fewest significant digits, the decimal of that many digits nearest the value (ties to
// an even digit), written fixed or scientific, whichever is shorter (fixed on a tie).
// The digits come from the exact free-format method (Steele and White, Burger and Dybvig):
// value, and the halfway points to its neighbours, as ratios of big integers.
template <class F>
std::string shortest(F value) {
  using L = Layout<F>;
  if (const char* text = special(value)) return text;
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const F magnitude = std::fabs(value);
  const Binary b = decompose(magnitude);
  // value = r / s; the halfway points are (r - gap) / s and (r + gap * wide) / s, the gap above
  // twice the one below at a power of two. Both count as reading back when the significand is
  // even (a tie reads as the even one).
  const bool inclusive = b.significand % 2 == 0;
  const int gapShift = b.lowerGapNarrower ? 2 : 1;
  BigUnsigned r(b.significand), s(1), gap(1);
  r.shiftLeft(gapShift + (b.exponent > 0 ? b.exponent : 0));
  s.shiftLeft(gapShift + (b.exponent < 0 ? -b.exponent : 0));
  if (b.exponent > 0) gap.shiftLeft(b.exponent);

  // k: the power of ten just above the upper halfway point. The estimate from the binary
  // exponent is low by at most a few; the loop below moves it up to the exact one.
  const int log2 = b.exponent + 63 - std::countl_zero(b.significand);
  int k = (log2 * 1233 >> 12) - 1;
  if (k >= 0) {
    s.mulPow10(k);
  } else {
    r.mulPow10(-k);
    gap.mulPow10(-k);
  }
  const auto reachesUp = [&] {
    BigUnsigned high = r;
    high.add(gap);
    if (b.lowerGapNarrower) high.add(gap);
    const int c = compare(high, s);
    return inclusive ? c >= 0 : c > 0;
  };
  while (reachesUp()) {
    s.mulAdd(10);
    ++k;
  }

  // At most 17 digits (a double's), one more while a carry ripples in front.
  char digits[20];
  int count = 0;
  for (;;) {
    r.mulAdd(10);
    gap.mulAdd(10);
    int digit = 0;
    while (compare(r, s) >= 0) {
      r.subtract(s);
      ++digit;
    }
    const int low = compare(r, gap);
    const bool lowReads = inclusive ? low <= 0 : low < 0;
    const bool highReads = reachesUp();
    if (!lowReads && !highReads) {
      digits[count++] = static_cast<char>('0' + digit);
      continue;
    }
    bool up = highReads;
    if (lowReads && highReads) {
      BigUnsigned twice = r;
      twice.shiftLeft(1);
      const int c = compare(twice, s);
      up = c > 0 || (c == 0 && digit % 2 == 1);
    }
    digits[count++] = static_cast<char>('0' + digit + (up ? 1 : 0));
    break;
  }
  // A last digit rounded up to ten carries into the digits before it.
  for (int i = count; i-- > 0 && digits[i] > '9';) {
    digits[i] = '0';
    if (i == 0) {
      std::memmove(digits + 1, digits, static_cast<std::size_t>(count));
      digits[0] = '1';
      ++count;
      ++k;
    } else {
      ++digits[i - 1];
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  // Fixed or scientific, whichever is shorter (fixed on a tie), told apart by length before
  // either is written.
  const int exponent = k - 1;  // of the first digit
  const int magnitudeOfExponent = exponent < 0 ? -exponent : exponent;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + (magnitudeOfExponent >= 100 ? 3 : 2);
  char text[48];
  int n = 0;
  if (value < 0) text[n++] = '-';
  // A whole number: every fixed text of its length reads back, and to_chars writes the one
  // nearest the value, which is the value itself ("33788128", not "33788130"). The value has
  // `exponent` + 1 digits, or `exponent` when the shortest digits rounded up to a power of ten,
  // so only one below 10^(scientificLength + 1) can be written whole: below 2^64 for every
  // float (at most 15 digits), so a float's never needs the big integers.
  if (exponent >= 0 && exponent + 1 >= count && exponent <= scientificLength) {
    char back[24];
    char* at = back + sizeof back;
    if (L::kDigits + 6 <= 19 || magnitude < F(18446744073709551616.0)) {
      for (auto rest = static_cast<std::uint64_t>(magnitude); rest || at == back + sizeof back; rest /= 10) {
        *--at = static_cast<char>('0' + rest % 10);
      }
    } else {
      const std::string whole = scaledRounded(magnitude, 0).decimal();
      at -= whole.size();
      std::memcpy(at, whole.data(), whole.size());
    }
    const int length = static_cast<int>(back + sizeof back - at);
    if (length <= scientificLength) {
      std::memcpy(text + n, at, static_cast<std::size_t>(length));
      return std::string(text, static_cast<std::size_t>(n + length));
    }
  }
  const int fixedLength = exponent < 0 ? 1 - exponent + count : count + 1;
  const bool scientific = exponent + 1 >= count || fixedLength > scientificLength;
  // The digits with a point after `point` of them (none when past the last); fixed below 1
  // after "0." and its zeros.
  int point = scientific ? 1 : exponent + 1;
  if (!scientific && exponent < 0) {
    text[n++] = '0';
    text[n++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) text[n++] = '0';
    point = 0;
  }
  for (int i = 0; i < count; ++i) {
    if (i == point && i > 0) text[n++] = '.';
    text[n++] = digits[i];
  }
  if (scientific) {
    // The exponent with its sign and at least two digits, as to_chars writes it.
    text[n++] = 'e';
    text[n++] = exponent < 0 ? '-' : '+';
    if (magnitudeOfExponent >= 100) text[n++] = static_cast<char>('0' + magnitudeOfExponent / 100);
    text[n++] = static_cast<char>('0' + magnitudeOfExponent / 10 % 10);
    text[n++] = static_cast<char>('0' + magnitudeOfExponent % 10);
  }
  return std::string(text, static_cast<std::size_t>(n));
}

// `value` rounded to `decimals` digits after the point (ties to even, as the exact value
// decides); empty when the text would be longer than 512 characters.
inline std::string fixed(double value, int decimals) {
  constexpr std::size_t kLongest = 512;
  if (const char* text = special(value)) return text;
  if (decimals < 0) decimals = 6;  // as printf takes a negative precision
  if (decimals >= static_cast<int>(kLongest)) return std::string();
  const double magnitude = std::fabs(value);
  std::string digits = magnitude == 0 ? std::string("0") : scaledRounded(magnitude, decimals).decimal();
  const auto d = static_cast<std::size_t>(decimals);
  if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
  if (d > 0) digits.insert(digits.size() - d, 1, '.');
  if (std::signbit(value)) digits.insert(0, 1, '-');
  return digits.size() <= kLongest ? digits : std::string();
}

// Whether `text` is, in full, a number as std::from_chars reads one in the general format: an
// optional '-', digits with at most one point (at least one digit), an optional exponent.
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

// The finite number `text` spells in full, rounded once to the nearest F (ties to even);
// empty for any other text or a value out of range (one that rounds to infinity, or a
// nonzero one that rounds to zero).
template <class F>
std::optional<F> parse(std::string_view text) {
  using L = Layout<F>;
  constexpr int P = L::kPrecision;
  // Past this many significant digits only whether any is nonzero matters: the halfway point
  // of two doubles has at most 767.
  constexpr std::size_t kDigits = 800;
  // Powers of ten of the first digit beyond which every value overflows or rounds to zero.
  constexpr long kTooLarge = P == 24 ? 40 : 310, kTooSmall = P == 24 ? -46 : -324;
  if (!isPlainNumber(text)) return std::nullopt;

  const bool negative = text[0] == '-';
  std::size_t i = negative ? 1 : 0;
  char digits[kDigits];
  std::size_t count = 0;
  bool nonzeroBeyond = false, afterPoint = false;
  long exponent = 0;  // value = 0.DIGITS * 10^exponent
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    if (count == 0 && c == '0') {
      if (afterPoint) --exponent;
      continue;
    }
    if (!afterPoint) ++exponent;
    if (count < kDigits) {
      digits[count++] = c;
    } else if (c != '0') {
      nonzeroBeyond = true;
    }
  }
  if (i < text.size()) {
    const bool down = text[++i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    long written = 0;
    for (; i < text.size(); ++i) written = written < 100000 ? written * 10 + (text[i] - '0') : written;
    exponent += down ? -written : written;
  }
  if (count == 0) return negative ? -F(0) : F(0);
  if (exponent >= kTooLarge || exponent <= kTooSmall) return std::nullopt;
  while (digits[count - 1] == '0') --count;

  // num / den is the value, its digits read as a whole number.
  BigUnsigned num, den(1);
  for (std::size_t d = 0; d < count; ++d) num.mulAdd(10, static_cast<std::uint32_t>(digits[d] - '0'));
  const int scale = static_cast<int>(exponent) - static_cast<int>(count);
  if (scale >= 0) {
    num.mulPow10(scale);
  } else {
    den.mulPow10(-scale);
  }
  // Scaled by 2^shift so the quotient has P + 2 or P + 3 bits.
  const int shift = P + 2 - (num.bitLength() - den.bitLength());
  if (shift > 0) {
    num.shiftLeft(shift);
  } else {
    den.shiftLeft(-shift);
  }
  den.shiftLeft(P + 2);
  std::uint64_t quotient = 0;
  for (int bit = 0; bit <= P + 2; ++bit) {
    quotient <<= 1;
    if (compare(num, den) >= 0) {
      num.subtract(den);
      quotient |= 1;
    }
    den.shiftRight(1);
  }
  const bool sticky = nonzeroBeyond || !num.isZero();

  // value ~ quotient * 2^-shift: keep P bits (fewer below the smallest normal), round.
  const int length = 64 - std::countl_zero(quotient);
  const int drop = std::max(length - P, L::kMinExponent + shift);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const std::uint64_t rest = quotient & ((half << 1) - 1);
  std::uint64_t significand = quotient >> drop;
  if (rest > half || (rest == half && (sticky || significand % 2 == 1))) ++significand;
  // The exponent field comes out of the sum, a significand rounded up to 2^P carrying into it.
  const std::uint64_t bits = (static_cast<std::uint64_t>(drop - shift - L::kMinExponent) << (P - 1)) + significand;
  const F result = sameBits<F>(static_cast<typename L::Bits>(bits));
  if (result == 0 || !std::isfinite(result) || bits >> (P - 1) >= (std::uint64_t{1} << (sizeof(F) * 8 - P)) - 1) {
    return std::nullopt;
  }
  return negative ? -result : result;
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
