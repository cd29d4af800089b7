#include "platform/stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace tracery::platform {
namespace {

// The shared sort gives exactly std::stable_sort's order, ties included, at the sizes where a
// bottom-up merge has odd tails (0, 1, a power of two and its neighbours, a long one).
TEST(StableSortTest, GivesStdStableSortsOrderWithTies) {
  std::mt19937 random(7);
  for (std::size_t n : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 31u, 64u, 65u, 1000u}) {
    std::vector<std::pair<int, int>> items;  // (key, first position): few keys, many ties
    for (std::size_t i = 0; i < n; ++i) items.emplace_back(static_cast<int>(random() % 5), static_cast<int>(i));
    auto expected = items;
    const auto byKey = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; };
    std::stable_sort(expected.begin(), expected.end(), byKey);
    stableSort(items, byKey);
    EXPECT_EQ(items, expected) << n << " items";
  }
}

// Items that can only move (as the world's delayed calls can) are sorted by moving them.
TEST(StableSortTest, SortsMoveOnlyItems) {
  std::vector<std::unique_ptr<int>> items;
  for (int v : {3, 1, 2}) items.push_back(std::make_unique<int>(v));
  stableSort(items, [](const auto& a, const auto& b) { return *a < *b; });
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(*items[0], 1);
  EXPECT_EQ(*items[1], 2);
  EXPECT_EQ(*items[2], 3);
}

}  // namespace
}  // namespace tracery::platform
