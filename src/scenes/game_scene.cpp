#include "board/camera_aspect.h"
#include "board/finish_records.h"
#include "board/game_clock.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/main_point.h"
#include "board/point.h"
#include "board/stroke_help.h"
#include "platform/collider_2d.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/modal.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::World;

namespace {

// The point template: cloned once per point of the level.
GameObject& buildPointTemplate(World& world) {
  GameObject& p = world.createObject("point");
  p.transform().setPosition({theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kPointDepth});
  p.addComponent<Point>();
  auto& collider = p.addComponent<platform::CircleCollider2D>();
  collider.radius = theme::kPointFirstTouchRadius;
  collider.touchTarget = theme::kPointTouchTarget;
  collider.touchTargetPixels = theme::kPointTouchTargetPixels;
  ui::addSprite(p, theme::kShapePoint, {theme::kPointDiameter, theme::kPointDiameter, 0}, theme::kPointColor,
                theme::kOrderPoint);
  return p;
}

// The line template: cloned once per line; its arrow is shown for the one-way kinds.
GameObject& buildLineTemplate(World& world) {
  const platform::Vec3 at{theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kLineDepth};
  GameObject& l = world.createObject("line");
  l.transform().setPosition(at);
  auto& lr = l.addComponent<platform::LineRenderer>();  // before the Line, which finds it on awake
  lr.setPosition(0, at);
  lr.setPosition(1, at);
  lr.width = theme::kLineWidth;
  lr.sortingOrder = theme::kOrderLine;
  lr.style = theme::kLineStyleBoard;
  Line& line = l.addComponent<Line>();
  GameObject& arrow = world.createObject("arrow", &l);
  ui::addSprite(arrow, theme::kShapeArrow, theme::kArrowSize, {1, 1, 1, 1}, theme::kOrderArrow);
  line.arrow = Ref<GameObject>(arrow);
  return l;
}

// The tracer tip and its rubber band, waiting off the figure until the first drag.
MainPoint& buildTracer(World& world) {
  GameObject& band = world.createObject("RubberBand");
  band.transform().setPosition(theme::kTipStart);
  auto& lr = band.addComponent<platform::LineRenderer>();
  lr.setPosition(0, theme::kTipStart);
  lr.setPosition(1, theme::kTipStart);
  lr.width = theme::kRubberBandWidth;
  lr.startColor = lr.endColor = theme::kRubberBandColor;
  lr.sortingOrder = theme::kOrderRubberBand;

  GameObject& tip = world.createObject("MainPoint");
  tip.transform().setPosition(theme::kTipStart);
  auto& collider = tip.addComponent<platform::CircleCollider2D>();
  collider.radius = theme::kTipRadius;
  collider.reportsContacts = true;
  ui::addSprite(tip, theme::kShapeTip, {theme::kTipDiameter, theme::kTipDiameter, 0}, theme::kTipColor,
                theme::kOrderTip);
  MainPoint& main = tip.addComponent<MainPoint>();
  main.lineRenderer = Ref<platform::LineRenderer>(lr);
  main.isActive = false;
  return main;
}

// The finish panel: scale 0 until the level is complete. Its content sits on a child scaled
// by 1 / 73.125, so it is drawn at its natural size once the panel has zoomed in.
GameObject& buildFinishPanel(World& world) {
  GameObject& finish = world.createObject("finishBg");
  finish.transform().setPosition(theme::kFinishPosition);
  finish.transform().setLocalScale({0, 0, 0});
  // Once it begins to zoom in, presses reach only its own buttons.
  finish.addComponent<platform::Modal>();
  GameObject& panel = world.createObject("panel", &finish);
  const float unscale = 1.0f / theme::kFinishScale;
  panel.transform().setLocalScale({unscale, unscale, 1});
  ui::addSprite(panel, theme::kShapePanel, theme::kFinishPanelSize, theme::kPanelColor, theme::kOrderPanel);
  GameObject& message = world.createObject("message", &panel);
  message.transform().setLocalPosition(theme::kFinishMessagePosition);
  auto& text = ui::addText(message, "Perfect!", theme::kFinishMessageFontSize, theme::kPanelTextColor,
                           platform::TextAlign::Center, theme::kOrderPanelText);
  text.bold = true;
  // Its record: the records of the finish write it.
  GameObject& record = world.createObject("FinishRecords", &panel);
  record.transform().setLocalPosition(theme::kFinishRecordPosition);
  auto& recordText = ui::addText(record, "", theme::kFinishRecordFontSize, theme::kLabelColor,
                                 platform::TextAlign::Center, theme::kOrderPanelText);
  record.addComponent<FinishRecords>().recordLabel = Ref<platform::TextLabel>(recordText);
  return finish;
}

// The level clock in the top margin: level label, face with two hands, time label.
void buildClock(World& world) {
  GameObject& holder = world.createObject("GameClock");
  GameClock& clock = holder.addComponent<GameClock>();

  GameObject& level = world.createObject("currentLevelLabel", &holder);
  level.transform().setPosition(theme::kLevelLabelPosition);
  clock.currentLevelLabel =
      Ref<platform::TextLabel>(ui::addText(level, "Level : ", theme::kLevelLabelFontSize, theme::kLabelColor,
                                           platform::TextAlign::Left, theme::kOrderLabel));

  GameObject& face = world.createObject("clockFace", &holder);
  face.transform().setPosition(theme::kClockFacePosition);
  ui::addSprite(face, theme::kShapeClockFace, {theme::kClockFaceDiameter, theme::kClockFaceDiameter, 0},
                theme::kClockColor, theme::kOrderClock);
  GameObject& big = world.createObject("bigArrow", &face);
  ui::addSprite(big, theme::kShapeClockHandLong, theme::kClockHandLongSize, theme::kClockSecondHandColor,
                theme::kOrderClock + 1);
  GameObject& small = world.createObject("smollArrow", &face);
  ui::addSprite(small, theme::kShapeClockHandShort, theme::kClockHandShortSize, theme::kClockColor,
                theme::kOrderClock + 1);
  clock.bigArrow = Ref<GameObject>(big);
  clock.smollArrow = Ref<GameObject>(small);

  GameObject& time = world.createObject("textTime", &holder);
  time.transform().setPosition(theme::kTimeLabelPosition);
  clock.textTime = Ref<platform::TextLabel>(ui::addText(time, "00 : 00", theme::kTimeLabelFontSize, theme::kLabelColor,
                                                        platform::TextAlign::Right, theme::kOrderLabel));
}

}  // namespace

void buildGameScene(World& world) {
  addSceneCamera(world).addComponent<CameraAspect>();

  GameObject& board = world.createObject("LevelController");
  LevelController& controller = board.addComponent<LevelController>();
  controller.point = Ref<GameObject>(buildPointTemplate(world));
  controller.line = Ref<GameObject>(buildLineTemplate(world));
  controller.mainPoint = Ref<MainPoint>(buildTracer(world));
  controller.finishBg = Ref<GameObject>(buildFinishPanel(world));

  buildClock(world);
  addGameSceneButtons(world);
  addStrokeHelp(world);
  addLessons(world);
}

}  // namespace tracery
