// Lookups of components by type stay exact while the world remembers them between calls.

#include <gtest/gtest.h>

#include "platform/backends/headless/headless_world.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/world.h"

using namespace tracery::platform;

namespace {

TEST(FindByTypeTest, SeesComponentsAddedClonedDestroyedAndSwitchedOffSinceTheLastLookup) {
  HeadlessWorld hw;
  World& w = hw.world();
  GameObject& a = w.createObject("a");
  auto& ca = a.addComponent<CircleCollider2D>();
  // Asking for the base type finds the derived collider. This lookup also gives the world a result
  // to remember, which the next addition must not leave stale.
  EXPECT_EQ(w.findObjectsOfType<Collider2D>(), std::vector<Collider2D*>{&ca});

  GameObject& b = w.createObject("b");
  auto& cb = b.addComponent<CircleCollider2D>();
  EXPECT_EQ(w.findObjectsOfType<Collider2D>(), (std::vector<Collider2D*>{&ca, &cb}));

  GameObject& clone = w.instantiate(b);
  auto* cc = clone.getComponent<CircleCollider2D>();
  // The clone's collider is listed without an addComponent call of its own, after the older ones.
  EXPECT_EQ(w.findObjectsOfType<CircleCollider2D>(), (std::vector<CircleCollider2D*>{&ca, &cb, cc}));

  // No frame runs before the next lookups, so a destroyed component must drop out at once, even
  // when inactive ones are asked for with true.
  w.destroy(ca);
  b.setActive(false);
  EXPECT_EQ(w.findObjectsOfType<Collider2D>(), std::vector<Collider2D*>{cc});
  EXPECT_EQ(w.findObjectsOfType<Collider2D>(true), (std::vector<Collider2D*>{&cb, cc}));
  EXPECT_EQ(w.findObjectOfType<Collider2D>(), cc);

  w.destroy(clone);
  // The clone is destroyed and b is still inactive, so nothing is left to find.
  EXPECT_EQ(w.findObjectOfType<Collider2D>(), nullptr);
  hw.frames(1);  // the purge
  b.setActive(true);
  // Reactivating b brings its collider back after the purge has removed the destroyed ones.
  EXPECT_EQ(w.findObjectOfType<CircleCollider2D>(), &cb);

  // Packaged templates are never found.
  w.buildAsAssets([&] { w.createObject("template").addComponent<CircleCollider2D>(); });
  // Passing true shows that the template is left out for being an asset, not for being inactive.
  EXPECT_EQ(w.findObjectsOfType<Collider2D>(true), std::vector<Collider2D*>{&cb});
}

}  // namespace
