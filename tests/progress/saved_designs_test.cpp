/*
 * Drives SavedDesigns over an in-memory store, checking both the list it returns and the numbered
 * "figure." keys it writes, where figure.0 is the newest.
 */
#include "progress/saved_designs.h"

#include <gtest/gtest.h>

#include "figures/share_code.h"
#include "platform/log.h"
#include "platform/memory_string_store.h"

namespace tracery {
namespace {

// The draft code of a figure of n points in a row.
std::string draft(int n) {
  DesignLevel level;
  for (int i = 0; i < n; ++i) level.points.push_back({40 + 40 * i, 200});
  return encodeFigure(level);
}

TEST(SavedDesigns, KeepsTheLastTenNewestFirstWithoutRepeats) {
  platform::MemoryStringStore store;
  SavedDesigns designs(store);
  // Eleven drafts are one more than is kept, so draft(1), the oldest, drops out.
  for (int n = 1; n <= 11; ++n) designs.keep(draft(n));
  std::vector<std::string> want;
  for (int n = 11; n >= 2; --n) want.push_back(draft(n));
  EXPECT_EQ(designs.codes(), want);
  // Keeping one again moves it to the front.
  designs.keep(draft(5));
  EXPECT_EQ(designs.codes().front(), draft(5));
  // draft(5) was already listed, so it moves and pushes nothing out.
  EXPECT_EQ(designs.codes().size(), 10u);
  EXPECT_EQ(store.getString("figure.0"), draft(5));
}

TEST(SavedDesigns, AStoredTextThatIsNoDraftIsPassedOver) {
  platform::MemoryStringStore store;
  store.setString("figure.0", "not a code");
  store.setString("figure.1", draft(3));
  // The log is shared by the whole process; earlier lines would spoil the count below.
  platform::Log::get().clear();
  SavedDesigns designs(store);
  EXPECT_EQ(designs.codes(), std::vector<std::string>{draft(3)});
  ASSERT_EQ(platform::Log::get().lines().size(), 1u);
  EXPECT_EQ(platform::Log::get().lines()[0].rfind("designs: passing over figure.0: ", 0), 0u);
  // The unreadable text holds no place: draft(4) overwrites it, draft(3) stays second, and no
  // third key appears.
  designs.keep(draft(4));
  EXPECT_EQ(store.getString("figure.0"), draft(4));
  EXPECT_EQ(store.getString("figure.1"), draft(3));
  EXPECT_FALSE(store.getString("figure.2"));
}

}  // namespace
}  // namespace tracery
