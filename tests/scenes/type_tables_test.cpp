// Every class's table (its describe) lists every Ref member, so that cloning remaps them all:
// checked on a copy of every component the four screens hold, lists filled as in play, and
// on a default instance of every registered class.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/level_controller.h"
#include "platform/component.h"
#include "platform/ref_census.h"
#include "platform/type_info.h"
#include "progress/page_indicator.h"
#include "progress/stage.h"
#include "screen_fixture.h"

namespace tracery::testing {
namespace {

using platform::Component;
using platform::TypeInfo;

// The Refs a copy of `original` makes that its table does not reach.
std::size_t unlistedRefs(const Component& original) {
  platform::RefCensus census;
  const std::unique_ptr<Component> copy = original.clone();
  return original.typeInfo().unlistedRefs(*copy, census).size();
}

class TypeTables : public ScreenTest {};

TEST_F(TypeTables, ListEveryRefOfEveryComponentOfEveryScreen) {
  std::set<std::string> checked;
  for (const char* scene : {"MainMenu", "LevelSelect", "GameScene", "Settings"}) {
    open(scene);
    platform::World& w = hw.world();
    // The lists are filled, so their items are copied and must be reached too.
    if (auto* board = w.findObjectOfType<LevelController>()) {
      EXPECT_FALSE(board->arrPoint.empty() || board->arrLine.empty());
    }
    if (auto* stage = w.findObjectOfType<Stage>()) {
      EXPECT_FALSE(stage->arrButtons.empty());
    }
    if (auto* indicator = w.findObjectOfType<PageIndicator>()) {
      EXPECT_FALSE(indicator->dots.empty());
    }
    for (Component* c : w.liveComponents()) {
      EXPECT_EQ(unlistedRefs(*c), 0u) << c->typeInfo().name << " on " << c->gameObject().name() << " in " << scene;
      checked.insert(c->typeInfo().name);
    }
  }
  for (const char* name : {"LevelController", "Line", "MainPoint", "Point", "Stage", "PageIndicator", "Button"}) {
    EXPECT_TRUE(checked.contains(name)) << name;
  }
}

TEST_F(TypeTables, ListEveryRefOfADefaultInstanceOfEveryRegisteredClass) {
  open("GameScene");  // every engine class is registered by its first instance
  std::size_t made = 0;
  for (const auto& [name, type] : TypeInfo::all()) {
    if (!type->make) continue;
    EXPECT_EQ(unlistedRefs(*type->make()), 0u) << name;
    ++made;
  }
  EXPECT_GE(made, 25u);
}

}  // namespace
}  // namespace tracery::testing
