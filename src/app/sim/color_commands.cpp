// expect color TARGET red|cyan|yellow|none: the colour of a line (its traversal state), or
// of an object's line renderer or sprite, compared with the board's approximate equality.

#include "app/sim/command_registry.h"
#include "app/sim/sim_context.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/sprite_renderer.h"

namespace tracery::sim {
namespace {

constexpr const char* kUsage = "expect color TARGET red|cyan|yellow|none";

const SimCommandRegistrar kExpectColor{{"expect color", kUsage, [](SimContext& ctx, const CommandArgs& args) {
  std::size_t at = 0;
  platform::GameObject& object = ctx.targetObject(args, at);
  args.requireCount(at + 1, at + 1, kUsage);
  const std::string& name = args[at].text;
  platform::Color want;
  if (!lineColorByName(name, want)) ctx.error("bad colour '" + name + "': write red, cyan, yellow or none");

  platform::Color found;
  if (const Line* line = object.getComponent<Line>()) {
    found = line->getLineColor();
    // The renderer draws the state: both its ends must show the line's colour.
    if (const platform::LineRenderer* lr = line->lineRenderer.get()) {
      if (colorsDiffer(lr->startColor, found) || colorsDiffer(lr->endColor, found)) {
        ctx.fail("line " + TargetResolver::pathOf(object) + " is " + lineColorName(found) + " but is drawn " +
                 lineColorName(lr->startColor) + " to " + lineColorName(lr->endColor));
      }
    }
  } else if (const auto* lr = object.getComponent<platform::LineRenderer>()) {
    found = lr->startColor;
  } else if (const auto* sprite = object.getComponent<platform::SpriteRenderer>()) {
    found = sprite->color;
  } else {
    ctx.error("bad target '" + args[0].text + "': it has no Line, LineRenderer or SpriteRenderer");
  }
  if (colorsDiffer(found, want)) {
    ctx.fail("expected " + TargetResolver::pathOf(object) + " " + name + ", found " + lineColorName(found));
  }
}}};

}  // namespace
}  // namespace tracery::sim
