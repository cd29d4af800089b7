/*
 * Builds the marks that guide a stroke in the level scene and links each one into a single
 * StrokeHelp component. The pulses, the chevron and the hint line start at one shared parking
 * spot, while the message has a fixed place of its own. The PlayBar ties this to the buttons:
 * addGameSceneButtons has to run first, because its Hint button gets its handler here and its
 * Replay button gets a child.
 */
#include "board/stroke_help.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::World;

void addStrokeHelp(World& world, const PlayBar& bar) {
  StrokeHelp& help = ui::addObject(world, "StrokeHelp").addComponent<StrokeHelp>();
  const platform::Vec3 parked{theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kHelpDepth};
  auto marker = [&](const char* name, const char* shape, platform::Vec3 size, platform::Color color) -> GameObject& {
    return ui::addSpriteObject(world, name, nullptr, parked, shape, size, color, theme::kOrderHelp);
  };
  ui::link(help.wrongPulse, marker("wrongPulse", theme::kShapeRing, theme::kPulseRingSize, theme::kDeadEndColor));
  ui::link(help.startPulse, marker("startPulse", theme::kShapeRing, theme::kPulseRingSize, theme::kTickColor));
  ui::link(help.hintChevron, marker("hintChevron", theme::kShapeChevron, theme::kHintChevronSize, theme::kKnobColor));

  GameObject& glow = ui::addObject(world, "hintLine", nullptr, parked);
  ui::link(help.hintLine, ui::addBand(glow, theme::kHintLineWidth, theme::kOrderHintLine, theme::kHintColor, parked));

  GameObject& message = ui::addTextObject(world, "deadEndMessage", nullptr, theme::kDeadEndPosition,
                                          "No way through from here", theme::kDeadEndFontSize, theme::kDeadEndColor,
                                          platform::TextAlign::Center, theme::kOrderLabel);
  ui::link(help.deadEndMessage, message);

  // Hint was created with a null handler, so this line is what gives the button its operation.
  ui::bindButton(bar.hint, help, "HintButtonClick");
  // The margin is added once to each dimension, so a centred halo shows half of it on each side: a
  // margin of 0.2 leaves a rim of 0.1.
  const platform::Vec3 size{theme::kPlayBarButtonSize.x + theme::kHaloMargin,
                            theme::kPlayBarButtonSize.y + theme::kHaloMargin, 0};
  // As a child of Replay with a zero offset, the halo stays with the button if the bar's layout
  // moves.
  GameObject& halo = ui::addSpriteObject(world, "replayPulse", &bar.replay, {}, theme::kShapeHalo, size,
                                         theme::kTickColor, theme::kOrderUi - 1);
  ui::link(help.replayPulse, halo);
}

}  // namespace tracery
