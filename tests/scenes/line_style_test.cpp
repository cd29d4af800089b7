/*
 * Checks what drawWorld records into a DrawList for line renderers and text labels, with no window
 * or pixels involved. Each test builds a headless world, adds components, draws it once and
 * inspects the recorded commands. The line test goes through a table of styles and colours; the
 * label test also replays its list into a second one.
 */
#include <gtest/gtest.h>

#include "board/line_colors.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/draw_list.h"
#include "platform/line_renderer.h"
#include "platform/text_label.h"
#include "scenes/shapes.h"
#include "scenes/theme.h"

namespace tracery {
namespace {

using namespace platform;

// A line renderer with a style is drawn by that style from its colours; without one, or with
// one nobody registered, it is one plain stroke. Bold labels are recorded as bold.
TEST(LineStyle, DrawWorldUsesTheRendererStyle) {
  // Has to run before the first draw, since the table expects the board style to be known by name.
  registerShapes();
  struct Case {
    const char* name;
    const char* style;
    Color color;
    std::size_t strokes;
  };
  const Case cases[]{
      {"two passes left: rails and their gap", theme::kLineStyleBoard, kLineRed, 2},
      {"one pass left: a plain stroke", theme::kLineStyleBoard, kLineCyan, 1},
      {"done: glow and core", theme::kLineStyleBoard, kLineYellow, 1 + theme::kDoneGlowPasses},
      {"never set up (no colour): nothing", theme::kLineStyleBoard, kLineNone, 0},
      {"no style", "", kLineRed, 1},
      {"unknown style", "no-such-style", kLineRed, 1},
  };
  // A new world and list for each case keep the count to one renderer's strokes; the colourless
  // case expects 0, so the background must not add a command.
  for (const Case& c : cases) {
    HeadlessWorld hw;
    auto& lr = hw.world().createObject("lr").addComponent<LineRenderer>();
    lr.style = c.style;
    lr.setPosition(0, {-1, 0, 0});
    lr.setPosition(1, {1, 0, 0});
    lr.startColor = lr.endColor = c.color;
    DrawList list;
    drawWorld(hw.world(), list, theme::kBackground);
    EXPECT_EQ(list.commands().size(), c.strokes) << c.name;
    for (const DrawCommand& command : list.commands()) {
      ASSERT_EQ(command.kind, DrawCommand::Kind::Line) << c.name;
      // Stacked strokes share both end points, in world units with z dropped.
      EXPECT_EQ(command.p0, (Vec2{-1, 0})) << c.name;
      EXPECT_EQ(command.p1, (Vec2{1, 0})) << c.name;
    }
  }
}

TEST(LineStyle, BoldLabelsAreRecordedBold) {
  HeadlessWorld hw;
  auto& plain = hw.world().createObject("plain").addComponent<TextLabel>();
  plain.text = "Level : 1";
  auto& bold = hw.world().createObject("bold").addComponent<TextLabel>();
  bold.text = "Perfect!";
  bold.bold = true;
  DrawList list;
  drawWorld(hw.world(), list, theme::kBackground);
  // Stops here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_FALSE(list.commands()[0].bold);
  EXPECT_TRUE(list.commands()[1].bold);
  DrawList copy;
  list.replay(copy);
  EXPECT_EQ(copy, list);  // replaying keeps the face
}

}  // namespace
}  // namespace tracery
