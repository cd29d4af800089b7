/*
 * Draws a small headless world into a DrawList and checks which objects yield commands, in what
 * order and at what size, then uses list equality to tell an unchanged frame from a changed one.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/headless_world.h"
#include "platform/draw_list.h"
#include "platform/line_renderer.h"
#include "platform/shape_library.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"

using namespace tracery::platform;

namespace {

TEST(DrawListTest, SortsByOrderThenFarToNearAndSkipsWhatCannotShow) {
  ShapeLibrary::add("test-dot", [](Canvas& c, const ShapePlacement& p) { c.disc(p.centre, p.unitScale() / 2, p.tint); });
  HeadlessWorld hw;
  World& w = hw.world();
  auto& nearLine = w.createObject("near").addComponent<LineRenderer>();
  nearLine.transform().setPosition({0, 0, -2});
  auto& farLine = w.createObject("far").addComponent<LineRenderer>();
  farLine.transform().setPosition({0, 0, 5});
  auto& dot = w.createObject("dot").addComponent<SpriteRenderer>();
  dot.shape = "test-dot";
  dot.size = {0.5f, 0.5f, 0};
  // The dot lies nearer than the far line, so only this lower order can put it first.
  dot.sortingOrder = -1;
  dot.transform().setPosition({1, 2, 0});
  auto& hidden = w.createObject("hidden").addComponent<SpriteRenderer>();
  hidden.shape = "test-dot";
  hidden.transform().setLocalScale({0, 0, 1});  // a panel before it zooms in
  auto& label = w.createObject("label").addComponent<TextLabel>();
  label.text = "Level : 1";
  label.fontSize = 30;
  // An inactive object adds no command, so its label must not show up in the count below.
  w.createObject("off").addComponent<TextLabel>().gameObject().setActive(false);

  DrawList list;
  drawWorld(w, list, {0, 0, 0, 1});
  // The dot, the two lines and the label give one command each; the zero-scaled sprite and the
  // inactive label give none.
  ASSERT_EQ(list.commands().size(), 4u);
  const DrawCommand& disc = list.commands()[0];
  EXPECT_EQ(disc.kind, DrawCommand::Kind::Disc);
  EXPECT_EQ(disc.p0, (Vec2{1, 2}));
  // The shape halves its unit scale to get a radius, so a 0.5 wide sprite gives 0.25.
  EXPECT_FLOAT_EQ(disc.size, 0.25f);
  EXPECT_EQ(list.commands()[1].kind, DrawCommand::Kind::Line);
  EXPECT_EQ(list.commands()[2].kind, DrawCommand::Kind::Line);
  EXPECT_EQ(list.commands()[3].kind, DrawCommand::Kind::Text);
  // A font size of 30 comes out as 0.3 world units, a hundredth of the number set.
  EXPECT_FLOAT_EQ(list.commands()[3].size, 0.3f);

  DrawList again;
  drawWorld(w, again, {0, 0, 0, 1});
  EXPECT_EQ(list, again);  // an unchanged world draws the same frame
  // One changed colour, with order and positions untouched, is enough to make the lists unequal.
  nearLine.startColor = {1, 0, 0, 1};
  drawWorld(w, again, {0, 0, 0, 1});
  EXPECT_FALSE(list == again);
}

}  // namespace

