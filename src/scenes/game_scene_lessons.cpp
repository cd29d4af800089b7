/*
 * Builds the two teaching aids of the level scene: a hand with a trail, and a card that covers the
 * frame with a small worked example. Both components, DemoHand and IntroCard, sit on the one
 * "Lessons" object, while the things they control are separate objects they reach through links.
 * Each component is created before its parts, because the parts are linked into it and the card's
 * button is bound to it.
 */
#include "board/demo_hand.h"
#include "board/intro_card.h"
#include "platform/button.h"
#include "platform/frame_fit.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/modal.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using platform::World;

namespace {

// The card: a button over the whole frame (a tap anywhere puts it away), modal, with its face,
// the example (a line between two points, its arrow, a tip) and the sentence.
GameObject& buildIntroCard(World& world, IntroCard& intro) {
  // The card object stays at the frame's origin so that its button covers the whole frame; the
  // visible face and its contents are shifted to the card's centre by the child helper.
  GameObject& card = ui::addObject(world, "introCard", nullptr, {0, 0, theme::kLessonDepth});
  card.addComponent<platform::Button>().size = {platform::kFrameWidth, platform::kFrameHeight, 0};
  ui::bindButton(card, intro, "DismissIntro");
  card.addComponent<platform::Modal>();
  const Vec3 centre = theme::kIntroCardCentre;
  auto child = [&](const char* name, Vec3 offset) -> GameObject& {
    return ui::addObject(world, name, &card, {centre.x + offset.x, centre.y + offset.y, 0});
  };
  ui::addSprite(child("face", {}), theme::kShapeCard, theme::kIntroCardSize, theme::kPanelColor, theme::kOrderCard);

  // The line's ends are given in full coordinates, with the centre's height and the lesson depth
  // put in, whereas the children below take offsets from the centre. The x values leave out
  // centre.x, so line and points meet when that is 0.
  const float y = centre.y + theme::kIntroExampleY, half = theme::kIntroExampleHalfLength;
  GameObject& line = child("exampleLine", {});
  // The drawing orders build up from the face at kOrderCard: line +1, arrow +2, end points +3, tip
  // +4, words +5. The points therefore cover the line's ends, and the tip, which starts on the
  // left point, stays visible over it.
  auto& lr = ui::addLine(line, theme::kLineWidth, theme::kOrderCard + 1);
  lr.setPosition(0, {-half, y, theme::kLessonDepth});
  lr.setPosition(1, {half, y, theme::kLessonDepth});
  lr.style = theme::kLineStyleBoard;
  ui::link(intro.exampleLine, lr);
  for (const float x : {-half, half}) {
    ui::addSprite(child("examplePoint", {x, theme::kIntroExampleY, 0}), theme::kShapePoint,
                  {theme::kPointDiameter, theme::kPointDiameter, 0}, theme::kPointColor, theme::kOrderCard + 3);
  }
  GameObject& arrow = child("exampleArrow", {0, theme::kIntroExampleY, 0});
  ui::addSprite(arrow, theme::kShapeArrow, theme::kArrowSize, {1, 1, 1, 1}, theme::kOrderCard + 2);
  ui::link(intro.exampleArrow, arrow);
  GameObject& tip = child("exampleTip", {-half, theme::kIntroExampleY, 0});
  ui::addSprite(tip, theme::kShapeTip, {theme::kTipDiameter, theme::kTipDiameter, 0}, theme::kTipColor,
                theme::kOrderCard + 4);
  ui::link(intro.exampleTip, tip);

  auto words = [&](const char* name, float dy, int size, platform::Color color) -> platform::TextLabel& {
    return ui::addText(child(name, {0, dy, 0}), "", size, color, platform::TextAlign::Center, theme::kOrderCard + 5);
  };
  // Both sentence labels start empty and are linked so that IntroCard can fill them. The tap
  // prompt has a fixed text and needs no link.
  ui::link(intro.sentence1, words("sentence1", theme::kIntroSentenceY, theme::kIntroFontSize, theme::kLabelColor));
  ui::link(intro.sentence2, words("sentence2", theme::kIntroSentenceY - theme::kIntroSentenceStep,
                                  theme::kIntroFontSize, theme::kLabelColor));
  words("tapToPlay", theme::kIntroTapY, theme::kIntroTapFontSize, theme::kMutedTextColor).text = "Tap to play";
  return card;
}

}  // namespace

void addLessons(World& world) {
  GameObject& holder = ui::addObject(world, "Lessons");
  DemoHand& demo = holder.addComponent<DemoHand>();
  GameObject& hand = ui::addSpriteObject(world, "demoHand", nullptr,
                                         {theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kHelpDepth},
                                         theme::kShapeHand, theme::kHandSize, theme::kHandColor, theme::kOrderHelp + 1);
  // The trail is a component of the hand's own object and is drawn one order below the hand. Its
  // width follows the rubber band's: a band of 0.1 gives a trail of 0.16.
  auto& trail = ui::addBand(hand, theme::kRubberBandWidth * 1.6f, theme::kOrderHelp, theme::kRubberBandColor);
  ui::link(demo.hand, hand);
  ui::link(demo.trail, trail);

  IntroCard& intro = holder.addComponent<IntroCard>();
  ui::link(intro.card, buildIntroCard(world, intro));
}

}  // namespace tracery
