/*
 * Pins the text form of stored 32-bit integers from both sides: which texts parseStoredInt
 * accepts, and that whatever storedIntText writes for a sample of values, both limits included,
 * parses back to the same number.
 */
#include "platform/backends/web/stored_int.h"

#include <gtest/gtest.h>

#include <limits>

namespace tracery::platform {
namespace {

TEST(StoredInt, ReadsOnlyTheDecimalFormItWrites) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // An empty value means the text must be refused: one step past either limit, or a second
  // spelling of a number, such as "01" for 1.
  const Case cases[] = {
      {"0", 0},           {"2", 2},
      {"-1", -1},         {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", {}}, {"-2147483649", {}},
      {"", {}},           {"-", {}},
      {"+1", {}},         {"01", {}},
      {"-0", {}},         {" 1", {}},
      {"1 ", {}},         {"1e3", {}},
      {"1.0", {}},        {"0x10", {}},
      {"abc", {}},        {"12abc", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseStoredInt(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(StoredInt, EveryWrittenValueReadsBack) {
  for (const std::int32_t v : {0, 1, -1, 2, 120, -120, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_EQ(parseStoredInt(storedIntText(v)), v);
  }
}

}  // namespace
}  // namespace tracery::platform
