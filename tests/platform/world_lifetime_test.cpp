// Which world is current as worlds are made and end in any order, and what reaching for the
// current world with none alive does.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/memory_preference_store.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

struct LifetimeCase {
  const char* steps;    // "+A" makes world A, "-A" ends it
  const char* current;  // the current world afterwards, "" for none
};

TEST(WorldLifetime, AnEndingWorldHandsCurrentBackOnlyToAWorldStillAlive) {
  const LifetimeCase cases[] = {
      {"+A +B -B", "A"},
      {"+A +B -A", "B"},
      {"+A +B -A -B", ""},  // once a heap-use-after-free: B handed back the freed A
      {"+A +B +C -B -C", "A"},
      {"+A +B +C -A -B -C", ""},
      {"+A -A +B", "B"},
  };
  for (const LifetimeCase& c : cases) {
    MemoryPreferenceStore store;
    std::map<std::string, std::unique_ptr<World>> worlds;
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step[0] == '+') {
        worlds[step.substr(1)] = std::make_unique<World>(store);
      } else {
        worlds.erase(step.substr(1));
      }
    }
    std::string current;
    for (const auto& [name, world] : worlds) {
      if (World::hasCurrent() && &World::current() == world.get()) current = name;
    }
    EXPECT_EQ(World::hasCurrent(), *c.current != '\0') << c.steps;
    EXPECT_EQ(current, c.current) << c.steps;
    worlds.clear();
    EXPECT_FALSE(World::hasCurrent()) << c.steps;
  }
}

TEST(WorldLifetimeDeathTest, CurrentWithNoWorldStopsWithAMessageInEveryBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(World::current(), "World::current\\(\\) called with no world alive");
  EXPECT_DEATH(
      {
        MemoryPreferenceStore store;
        auto a = std::make_unique<World>(store);
        auto b = std::make_unique<World>(store);
        a.reset();
        b.reset();
        World::current();
      },
      "no world alive");
}

}  // namespace
