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
  GameObject& p = ui::addObject(world, "point", nullptr,
                                {theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kPointDepth});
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
  GameObject& l = ui::addObject(world, "line", nullptr, at);
  // The renderer comes before the Line, which finds it on awake.
  ui::addLine(l, theme::kLineWidth, theme::kOrderLine, at).style = theme::kLineStyleBoard;
  Line& line = l.addComponent<Line>();
  GameObject& arrow = ui::addSpriteObject(world, "arrow", &l, {}, theme::kShapeArrow, theme::kArrowSize, {1, 1, 1, 1},
                                          theme::kOrderArrow);
  ui::link(line.arrow, arrow);
  return l;
}

// The tracer tip and its rubber band, waiting off the figure until the first drag.
MainPoint& buildTracer(World& world) {
  GameObject& band = ui::addObject(world, "RubberBand", nullptr, theme::kTipStart);
  auto& lr =
      ui::addBand(band, theme::kRubberBandWidth, theme::kOrderRubberBand, theme::kRubberBandColor, theme::kTipStart);

  GameObject& tip = ui::addObject(world, "MainPoint", nullptr, theme::kTipStart);
  auto& collider = tip.addComponent<platform::CircleCollider2D>();
  collider.radius = theme::kTipRadius;
  collider.reportsContacts = true;
  ui::addSprite(tip, theme::kShapeTip, {theme::kTipDiameter, theme::kTipDiameter, 0}, theme::kTipColor,
                theme::kOrderTip);
  MainPoint& main = tip.addComponent<MainPoint>();
  ui::link(main.lineRenderer, lr);
  main.isActive = false;
  return main;
}

// The finish panel: scale 0 until the level is complete. Its content sits on a child scaled
// by 1 / 73.125, so it is drawn at its natural size once the panel has zoomed in.
GameObject& buildFinishPanel(World& world) {
  GameObject& finish = ui::addObject(world, "finishBg", nullptr, theme::kFinishPosition);
  finish.transform().setLocalScale({0, 0, 0});
  // Once it begins to zoom in, presses reach only its own buttons.
  finish.addComponent<platform::Modal>();
  GameObject& panel = ui::addObject(world, "panel", &finish);
  const float unscale = 1.0f / theme::kFinishScale;
  panel.transform().setLocalScale({unscale, unscale, 1});
  ui::addSprite(panel, theme::kShapePanel, theme::kFinishPanelSize, theme::kPanelColor, theme::kOrderPanel);
  ui::textOf(ui::addTextObject(world, "message", &panel, theme::kFinishMessagePosition, "Perfect!",
                               theme::kFinishMessageFontSize, theme::kPanelTextColor, platform::TextAlign::Center,
                               theme::kOrderPanelText))
      .bold = true;
  // Its record: the records of the finish write it.
  GameObject& record =
      ui::addTextObject(world, "FinishRecords", &panel, theme::kFinishRecordPosition, "", theme::kFinishRecordFontSize,
                        theme::kLabelColor, platform::TextAlign::Center, theme::kOrderPanelText);
  ui::link(record.addComponent<FinishRecords>().recordLabel, ui::textOf(record));
  return finish;
}

// The level clock in the top margin: level label, face with two hands, time label.
void buildClock(World& world) {
  GameObject& holder = ui::addObject(world, "GameClock");
  GameClock& clock = holder.addComponent<GameClock>();

  ui::link(clock.currentLevelLabel,
           ui::textOf(ui::addTextObject(world, "currentLevelLabel", &holder, theme::kLevelLabelPosition,
                                        "Level : ", theme::kLevelLabelFontSize, theme::kLabelColor,
                                        platform::TextAlign::Left, theme::kOrderLabel)));

  GameObject& face = ui::addSpriteObject(world, "clockFace", &holder, theme::kClockFacePosition, theme::kShapeClockFace,
                                         {theme::kClockFaceDiameter, theme::kClockFaceDiameter, 0}, theme::kClockColor,
                                         theme::kOrderClock);
  GameObject& big =
      ui::addSpriteObject(world, "bigArrow", &face, {}, theme::kShapeClockHandLong, theme::kClockHandLongSize,
                          theme::kClockSecondHandColor, theme::kOrderClock + 1);
  GameObject& small = ui::addSpriteObject(world, "smollArrow", &face, {}, theme::kShapeClockHandShort,
                                          theme::kClockHandShortSize, theme::kClockColor, theme::kOrderClock + 1);
  ui::link(clock.bigArrow, big);
  ui::link(clock.smollArrow, small);

  ui::link(clock.textTime, ui::textOf(ui::addTextObject(world, "textTime", &holder, theme::kTimeLabelPosition,
                                                        "00 : 00", theme::kTimeLabelFontSize, theme::kLabelColor,
                                                        platform::TextAlign::Right, theme::kOrderLabel)));
}

}  // namespace

void buildGameScene(World& world) {
  addSceneCamera(world).addComponent<CameraAspect>();

  GameObject& board = ui::addObject(world, "LevelController");
  LevelController& controller = board.addComponent<LevelController>();
  ui::link(controller.point, buildPointTemplate(world));
  ui::link(controller.line, buildLineTemplate(world));
  ui::link(controller.mainPoint, buildTracer(world));
  GameObject& finishBg = buildFinishPanel(world);
  ui::link(controller.finishBg, finishBg);

  buildClock(world);
  addStrokeHelp(world, addGameSceneButtons(world, finishBg));
  addLessons(world);
}

}  // namespace tracery
