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

void addStrokeHelp(World& world) {
  StrokeHelp& help = world.createObject("StrokeHelp").addComponent<StrokeHelp>();
  const platform::Vec3 parked{theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kHelpDepth};
  auto marker = [&](const char* name, const char* shape, platform::Vec3 size, platform::Color color) -> GameObject& {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(parked);
    ui::addSprite(o, shape, size, color, theme::kOrderHelp);
    return o;
  };
  help.wrongPulse =
      Ref<GameObject>(marker("wrongPulse", theme::kShapeRing, theme::kPulseRingSize, theme::kDeadEndColor));
  help.startPulse =
      Ref<GameObject>(marker("startPulse", theme::kShapeRing, theme::kPulseRingSize, theme::kTickColor));
  help.hintChevron =
      Ref<GameObject>(marker("hintChevron", theme::kShapeChevron, theme::kHintChevronSize, theme::kKnobColor));

  GameObject& glow = world.createObject("hintLine");
  glow.transform().setPosition(parked);
  auto& lr = glow.addComponent<platform::LineRenderer>();
  lr.setPosition(0, parked);
  lr.setPosition(1, parked);
  lr.width = theme::kHintLineWidth;
  lr.startColor = lr.endColor = theme::kHintColor;
  lr.sortingOrder = theme::kOrderHintLine;
  help.hintLine = Ref<platform::LineRenderer>(lr);

  GameObject& message = ui::addTextObject(world, "deadEndMessage", nullptr, theme::kDeadEndPosition,
                                          "No way through from here", theme::kDeadEndFontSize, theme::kDeadEndColor,
                                          platform::TextAlign::Center, theme::kOrderLabel);
  help.deadEndMessage = Ref<GameObject>(message);

  if (GameObject* hint = ui::findInScene(world, "Hint")) ui::bindButton(*hint, help, "HintButtonClick");
  if (GameObject* replay = ui::findInScene(world, "Replay")) {
    GameObject& halo = world.createObject("replayPulse", replay);
    const platform::Vec3 size{theme::kPlayBarButtonSize.x + theme::kHaloMargin,
                              theme::kPlayBarButtonSize.y + theme::kHaloMargin, 0};
    ui::addSprite(halo, theme::kShapeHalo, size, theme::kTickColor, theme::kOrderUi - 1);
    help.replayPulse = Ref<GameObject>(halo);
  }
}

}  // namespace tracery
