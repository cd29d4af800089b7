#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tracery::platform {
namespace {

namespace fallback = float_text_fallback;

TEST(FloatText, FormatsTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {80, "80"},
      {80.5f, "80.5"},
      {0.1f, "0.1"},
      {-2.75f, "-2.75"},
      {123456.789f, "123456.79"},
      {0.001f, "0.001"},     // fixed wins the tie with "1e-03"
      {0.0001f, "1e-04"},    // scientific is shorter than "0.0001"
      {1e-7f, "1e-07"},
      {1e30f, "1e+30"},
      {3e9f, "3e+09"},
      {16777216, "16777216"},
      {33788128, "33788128"},  // a whole number in full, though "33788130" reads back too
      {-0.0f, "-0"},
      {0, "0"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
  };

  for (const Case& c : cases) {
    EXPECT_EQ(formatFloat(c.value), c.text);
    EXPECT_EQ(fallback::shortest(c.value), c.text);
  }
  EXPECT_EQ(formatFloat(0.1), "0.1");
  EXPECT_EQ(formatFloat(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(formatFloat(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(fallback::shortest(1.0 / 3), "0.3333333333333333");
}

// Whole numbers written in full up to where scientific becomes shorter: a float's all below
// 2^64, a double's also past it ("123456789012345683968"), by the fallback as by <charconv>.
TEST(FloatText, WritesLongWholeNumbersInFull) {
  for (float decade = 1e12f; decade < 1e17f; decade *= 10) {
    for (std::uint32_t k = 0, bits = std::bit_cast<std::uint32_t>(decade); k < 4000; ++k) {
      const float v = std::bit_cast<float>(bits + k - 2000);
      ASSERT_EQ(fallback::shortest(v), formatFloat(v)) << formatFloat(v);
    }
  }
  for (double decade = 1e17; decade < 1e24; decade *= 10) {
    for (std::uint64_t k = 0, bits = std::bit_cast<std::uint64_t>(decade); k < 4000; ++k) {
      const double v = std::bit_cast<double>(bits + k - 2000);
      ASSERT_EQ(fallback::shortest(v), formatFloat(v)) << formatFloat(v);
    }
  }
  EXPECT_EQ(fallback::shortest(123456789012345683968.0), "123456789012345683968");
  EXPECT_EQ(fallback::shortest(18446744073709551616.0), "18446744073709551616");
}

// How many significant digits a text has: "80" one, "0.0105" three, "1.25e+30" three.
int significantDigits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  return static_cast<int>(digits.find_last_not_of('0') + 1 - first);
}

// Floats spread over every binade (a stride through the bit patterns), doubles alike, and every
// power of two: each text reads back exactly, and the C-library fallback the browser build
// uses writes the same.
TEST(FloatText, EveryTextRoundTripsAndTheFallbackAgrees) {
  int checked = 0;
  for (std::uint64_t bits = 1; bits < 0x7f800000u; bits += 131071) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const std::string text = formatFloat(v);
    ASSERT_EQ(parseFloat(text), v) << text;
    ASSERT_EQ(parseFloat("-" + text), -v) << text;
    ASSERT_EQ(fallback::shortest(v), text);
    ASSERT_EQ(fallback::parse<float>(text), v) << text;
    // Shortest: with one significant digit fewer the text would name another float (a whole
    // number is written in full, its length fixed by its size).
    const bool whole = text.find_first_of(".e") == std::string::npos;
    if (const int digits = significantDigits(text); digits > 1 && !whole) {
      char shorter[64];
      std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, static_cast<double>(v));
      ASSERT_NE(std::strtof(shorter, nullptr), v) << text << " could be " << shorter;
    }
    ++checked;
  }
  for (std::uint64_t bits = 1; bits < 0x7ff0000000000000u; bits += 0x0006a3d70a3d70a3u) {
    const double v = std::bit_cast<double>(bits);
    const std::string text = formatFloat(v);
    ASSERT_EQ(parseDouble(text), v) << text;
    ASSERT_EQ(fallback::shortest(v), text);
    ASSERT_EQ(fallback::parse<double>(text), v) << text;
    ++checked;
  }
  // At a power of two the nearest decimal of the fewest digits may not read back where the one
  // above does, the case a plain loop over printf's precisions gets one digit too long.
  for (int e = -149; e < 128; ++e) ASSERT_EQ(fallback::shortest(std::ldexp(1.0f, e)), formatFloat(std::ldexp(1.0f, e)));
  for (int e = -1074; e < 1024; ++e) ASSERT_EQ(fallback::shortest(std::ldexp(1.0, e)), formatFloat(std::ldexp(1.0, e)));
  EXPECT_EQ(formatFloat(std::ldexp(1.0f, -96)), "1.2621775e-29");
  EXPECT_GT(checked, 15000);
}

TEST(FloatText, FormatsFixedDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {7.6, 1, "7.6"}, {7.55, 1, "7.5"}, {2.25, 1, "2.2"},  {0.05, 1, "0.1"},    {-0.04, 1, "-0.0"},
      {11.35, 1, "11.3"}, {32.15, 1, "32.1"}, {1e21, 1, "1000000000000000000000.0"}, {3, 0, "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(fallback::fixed(c.value, c.decimals), c.text) << c.value;
  }
}

TEST(FloatText, ParsesOnlyAWholeFiniteNumber) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"80", 80},      {"-0.5", -0.5}, {"1e3", 1000},   {"1E-3", 0.001}, {"2.5e+2", 250}, {".5", 0.5},
      {"5.", 5},       {"-0", -0.0},   {"", {}},        {"-", {}},       {".", {}},       {"+1", {}},
      {" 1", {}},      {"1 ", {}},     {"1e", {}},      {"1e+", {}},     {"0x10", {}},    {"inf", {}},
      {"nan", {}},     {"1.5x", {}},   {"1..5", {}},    {"1e999", {}},   {"-1e999", {}},  {"1e-999", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseDouble(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(fallback::parse<double>(c.text), c.value) << '"' << c.text << '"';
  }
  // Out of range for a float but not for a double.
  EXPECT_EQ(parseFloat("1e39"), std::nullopt);
  EXPECT_EQ(fallback::parse<float>("1e39"), std::nullopt);
  EXPECT_EQ(parseDouble("1e39"), 1e39);
}

// Runs of consecutive floats where the texts change shape (subnormals and the smallest normal,
// around 1, around a power of ten, the whole numbers past 2^24, the largest floats) and random
// bit patterns of floats and doubles: the fallback writes what <charconv> writes, and reads
// back what <charconv> reads, for the shortest text and for longer ones.
TEST(FloatText, TheFallbackMatchesCharconvFloatForFloat) {
  std::vector<std::uint32_t> patterns;
  for (std::uint32_t start : {0x00000001u, 0x007f0000u, 0x3f7f0000u, 0x411f0000u, 0x4b7f0000u, 0x7f7f0000u}) {
    for (std::uint32_t k = 0; k < (1u << 16) && start + k < 0x7f800000u; ++k) patterns.push_back(start + k);
  }
  std::mt19937_64 random(15);
  for (int k = 0; k < 100000; ++k) patterns.push_back(static_cast<std::uint32_t>(random()) & 0x7fffffffu);
  for (const std::uint32_t bits : patterns) {
    const float v = std::bit_cast<float>(bits);
    if (!std::isfinite(v)) continue;
    const std::string text = formatFloat(v);
    ASSERT_EQ(fallback::shortest(v), text) << bits;
    ASSERT_EQ(fallback::parse<float>(text), v) << text;
    char longer[64];
    std::snprintf(longer, sizeof longer, "%.*e", static_cast<int>(bits % 12), static_cast<double>(v));
    ASSERT_EQ(fallback::parse<float>(longer), parseFloat(longer)) << longer;
  }
}

TEST(FloatText, TheFallbackMatchesCharconvForDoubles) {
  std::mt19937_64 random(1074);
  for (int k = 0; k < 100000; ++k) {
    const double v = std::bit_cast<double>(random() >> 1);
    if (!std::isfinite(v)) continue;
    const std::string text = formatFloat(v);
    ASSERT_EQ(fallback::shortest(v), text);
    ASSERT_EQ(fallback::parse<double>(text), v) << text;
    if (k % 10 == 0) {
      const int decimals = static_cast<int>(random() % 30);
      ASSERT_EQ(fallback::fixed(v, decimals), formatFixed(v, decimals)) << text << " " << decimals;
    }
  }
}

// Reading rounds once, to the nearest and to even on a tie, however many digits decide it: the
// exact halfway point of two floats (written in full), and a digit beyond it either way.
TEST(FloatText, ReadingRoundsHalfwayTextsLikeCharconv) {
  std::mt19937_64 random(24);
  std::vector<std::string> texts = {"1e-46", "7e-46", "7.1e-46", "1.4e-45", "3.4028235e38", "3.4028236e38",
                                    "340282356779733661637539395458142568448", "0." + std::string(400, '0') + "1",
                                    "1" + std::string(900, '0'), "1." + std::string(900, '0') + "1", "1e-400",
                                    "0e999999999999", "1e-99999999999999999999", "-1e400"};
  for (int k = 0; k < 20000; ++k) {
    const float a = std::bit_cast<float>(static_cast<std::uint32_t>(random() % 0x7f7fffffu));
    const double halfway = (static_cast<double>(a) + static_cast<double>(std::nextafter(a, std::numeric_limits<float>::infinity()))) / 2;
    char full[256];
    std::snprintf(full, sizeof full, "%.150e", halfway);  // every digit of it
    const std::string text(full);
    const std::size_t e = text.find('e'), last = text.find_last_not_of('0', e - 1);
    const std::string digits = text.substr(0, last + 1), power = text.substr(e);
    texts.push_back(digits + power);
    texts.push_back(digits + "0001" + power);
    texts.push_back(digits.substr(0, last) + static_cast<char>(digits[last] - 1) + "999" + power);
  }
  for (const std::string& text : texts) {
    ASSERT_EQ(fallback::parse<float>(text), parseFloat(text)) << text;
    ASSERT_EQ(fallback::parse<double>(text), parseDouble(text)) << text;
  }
}

}  // namespace
}  // namespace tracery::platform
