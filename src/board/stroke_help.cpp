/*
 * Compares the stroke with the solver's answers and shows the outcome as pulses, a hint or a
 * dead-end message. playState() translates line colours and the start point into solver input, so
 * point and line indices must agree between the board and its figure. update() reacts to a changed
 * step count, drops a hint whose start point has changed, and then animates. Wrong moves and hint
 * presses set state and a start time; animate() works out the look from the time elapsed since
 * then. Once stuck is set, these methods never clear it.
 */
#include "board/stroke_help.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "board/main_point.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace tracery {

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr double kStartPulsePeriod = 1.0;  // one ring a second round a start point to choose
constexpr double kChevronPeriod = 1.1;     // seconds for the chevron to run along the line
constexpr double kReplayPeriod = 0.9;

// Calls setActive only on a change, and accepts a reference that holds no object.
void show(const platform::Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.get(); o && o->activeSelf() != visible) o->setActive(visible);
}

// Sets the sprite's alpha and the object's scale (a pulse is both at once).
void pulse(GameObject& o, float scale, float alpha) {
  o.transform().setLocalScale({scale, scale, 1});
  if (auto* s = o.getComponent<platform::SpriteRenderer>()) s->color.a = alpha;
}

double fraction(double x) { return x - std::floor(x); }

// Moves `o` over `at`, at its own depth.
void moveOver(GameObject& o, Vec3 at) { o.transform().setPosition({at.x, at.y, o.transform().position().z}); }

}  // namespace

void StrokeHelp::describe(platform::TypeBuilder<StrokeHelp>& t) {
  using platform::Access;
  t.field("stuck", &StrokeHelp::stuck)
      .field("wrongMoves", &StrokeHelp::wrongMoves)
      .field("hintFrom", &StrokeHelp::hintFrom)
      .field("hintTo", &StrokeHelp::hintTo)
      .field("hintsShown", &StrokeHelp::hintsShown)
      .field("board", &StrokeHelp::board)
      .field("wrongPulse", &StrokeHelp::wrongPulse)
      .field("startPulse", &StrokeHelp::startPulse)
      .field("hintLine", &StrokeHelp::hintLine)
      .field("hintChevron", &StrokeHelp::hintChevron)
      .field("replayPulse", &StrokeHelp::replayPulse)
      .field("deadEndMessage", &StrokeHelp::deadEndMessage)
      .field("hintedStart", &StrokeHelp::hintedStart, Access::Private)
      .op("noteWrongMove", &StrokeHelp::noteWrongMove)
      .op("HintButtonClick", &StrokeHelp::HintButtonClick);
}

void StrokeHelp::start() {
  board = platform::Ref<LevelController>(world().findObjectOfType<LevelController>());
  for (const auto* o : {&wrongPulse, &startPulse, &hintChevron, &replayPulse, &deadEndMessage}) show(*o, false);
  if (auto* l = hintLine.get()) l->gameObject().setActive(false);
}

int StrokeHelp::indexOf(const GameObject* point) const {
  const LevelController* b = board.get();
  if (!b || !point) return -1;
  for (std::size_t i = 0; i < b->arrPoint.size(); ++i) {
    if (b->arrPoint[i].get() == point) return static_cast<int>(i);
  }
  return -1;
}

const LevelGraph* StrokeHelp::figure() const {
  const LevelController* b = board.get();
  return b && !b->figure().lines.empty() ? &b->figure() : nullptr;
}

PlayState StrokeHelp::playState() const {
  PlayState s;
  const LevelController* b = board.get();
  if (!b) return s;
  const std::vector<GraphLine>& lines = b->figure().lines;
  for (std::size_t j = 0; j < b->arrLine.size(); ++j) {
    const Line* l = b->arrLine[j].get();
    // A missing line counts as kLineNone, which matches none of the three states below and so
    // takes `needed`.
    const platform::Color c = l ? l->getLineColor() : kLineNone;
    // A line never set up keeps every pass it needs: it can never be passed.
    const int needed = j < lines.size() ? passesNeeded(lines[j].kind) : 0;
    const int left = colorsEqual(c, kLineYellow) ? 0
                     : colorsEqual(c, kLineCyan) ? 1
                     : colorsEqual(c, kLineRed)  ? 2
                                                 : needed;
    s.passesLeft.push_back(left);
  }
  const MainPoint* tip = b->mainPoint.get();
  s.at = tip ? indexOf(tip->getStartPoint()) : -1;
  return s;
}

void StrokeHelp::update() {
  // Tests for a difference rather than growth, and stores the new count first so that one change
  // is handled once.
  if (const LevelController* b = board.get(); b && b->completeLineCount != seenSteps) {
    seenSteps = b->completeLineCount;
    afterSteps();
  }
  // A hint is for the start point it was given at: a new start spends it.
  if (hintSince >= 0) {
    const LevelController* b = board.get();
    const MainPoint* tip = b ? b->mainPoint.get() : nullptr;
    if (!tip || tip->getStartPoint() != hintedStart.get()) hideHint();
  }
  animate(world().time());
}

double StrokeHelp::secondsUntilDue() const {
  const auto moving = [](const platform::Ref<GameObject>& o) { return o && o->activeSelf(); };
  // The dead-end message stands still once shown, so it asks for no frames.
  return hintSince >= 0 || moving(wrongPulse) || moving(replayPulse) ? 0 : platform::kNeverDue;
}

void StrokeHelp::afterSteps() {
  hideHint();
  const LevelGraph* shown = figure();
  if (stuck || !shown) return;
  const PlayState s = playState();
  // A finished level has 0 passes left on each line and must not be taken for a dead end; without
  // a start point index there is no position to test.
  bool done = true;
  for (const int k : s.passesLeft) done = done && k == 0;
  if (done || s.at < 0) return;
  if (!finishable(*shown, s)) becomeStuck();
}

void StrokeHelp::becomeStuck() {
  stuck = true;
  show(deadEndMessage, true);
  show(replayPulse, true);
  // A halo that is already pulsing keeps its start time, so its rhythm does not jump.
  if (replaySince < 0) replaySince = world().time();
}

void StrokeHelp::noteWrongMove(GameObject* touched) {
  if (!touched) return;
  ++wrongMoves;
  SoundManager::Instance().vibrate(kWrongBuzzMilliseconds);
  if (GameObject* p = wrongPulse.get()) {
    moveOver(*p, touched->transform().position());
    p->setActive(true);
    // A wrong move during a running pulse restarts it at the newly touched point.
    wrongSince = world().time();
  }
}

void StrokeHelp::HintButtonClick() {
  SoundManager::Instance().audioClickPlay();
  ++hintsShown;
  hideHint();
  // Cleared before the early exits, so a press that ends at Replay leaves no old indices behind.
  // showStart() then sets hintTo alone, showLine() sets both.
  hintFrom = hintTo = -1;
  const LevelGraph* shown = figure();
  if (stuck || !shown) {
    if (stuck) show(replayPulse, true);
    return;
  }
  const PlayState s = playState();
  if (s.at >= 0) {
    const std::vector<int> moves = finishableMoves(*shown, s);
    if (!moves.empty()) {
      showLine(s.at, moves.front());
      return;
    }
    // Under way and unfinishable: the dead end the next update would find.
    if (board && board->completeLineCount > 0) {
      becomeStuck();
      return;
    }
  }
  // No start point yet, or one the level cannot be finished from (it may still be changed).
  const std::vector<int> starts = validStarts(*shown);
  if (!starts.empty()) showStart(starts.front());
}

void StrokeHelp::showStart(int point) {
  // Recorded before the objects are checked, so hintTo names the start point even when there is no
  // ring to show.
  hintTo = point;
  const LevelController* b = board.get();
  GameObject* target = b ? b->arrPoint[static_cast<std::size_t>(point)].get() : nullptr;
  GameObject* ring = startPulse.get();
  if (!target || !ring) return;
  moveOver(*ring, target->transform().position());
  ring->setActive(true);
  hintUp(*b);
}

void StrokeHelp::showLine(int from, int to) {
  hintFrom = from;
  hintTo = to;
  const LevelController* b = board.get();
  platform::LineRenderer* glow = hintLine.get();
  if (!b || !glow) return;
  const Vec3 a = b->arrPoint[static_cast<std::size_t>(from)]->transform().position();
  const Vec3 z = b->arrPoint[static_cast<std::size_t>(to)]->transform().position();
  // The glow keeps its own depth; only x and y come from the points.
  const float depth = glow->transform().position().z;
  glow->setPosition(0, {a.x, a.y, depth});
  glow->setPosition(1, {z.x, z.y, depth});
  glow->gameObject().setActive(true);
  if (GameObject* chevron = hintChevron.get()) {
    chevron->transform().setEulerAngles({0, 0, directionAngle({a.x, a.y}, {z.x, z.y})});
    chevron->setActive(true);
  }
  hintUp(*b);
}

void StrokeHelp::hintUp(const LevelController& b) {
  hintSince = world().time();
  // With no start point chosen this stores null, which equals the tip's null start, so update()
  // keeps the hint up until a point is chosen.
  hintedStart = platform::Ref<GameObject>(b.mainPoint ? b.mainPoint->getStartPoint() : nullptr);
}

void StrokeHelp::hideHint() {
  // hintFrom and hintTo are left alone here, so they still tell which hint was given last.
  hintSince = -1;
  hintedStart = nullptr;
  show(startPulse, false);
  show(hintChevron, false);
  if (auto* l = hintLine.get()) l->gameObject().setActive(false);
}

void StrokeHelp::animate(double now) {
  if (GameObject* p = wrongPulse.get(); p && p->activeSelf()) {
    // Halfway, 0.175 s after the wrong move, t is 0.5: the ring has scale 1.3 and alpha 0.5. From
    // t = 1 it is hidden.
    const double t = (now - wrongSince) / kWrongPulseSeconds;
    if (t >= 1) {
      p->setActive(false);
    } else {
      pulse(*p, static_cast<float>(1 + 0.6 * t), static_cast<float>(1 - t));
    }
  }
  if (hintSince >= 0) animateHint(now - hintSince);
  if (GameObject* halo = replayPulse.get(); halo && halo->activeSelf()) {
    // Covers a halo that was switched on without becomeStuck(), which would have no start time
    // yet.
    if (replaySince < 0) replaySince = now;
    const double t = (now - replaySince) / kReplayPeriod;
    // Only the alpha swings, between 0.05 and 0.85; the scale stays 1.
    pulse(*halo, 1, 0.45f + 0.4f * platform::sineOfTurns(t));
  }
}

void StrokeHelp::animateHint(double age) {
  if (GameObject* ring = startPulse.get(); ring && ring->activeSelf()) {
    // The ring grows from 1 to 1.9 while fading from 0.9 to 0, then starts again. At age 2.5 s t
    // is 0.5, giving scale 1.45 and alpha 0.45.
    const double t = fraction(age / kStartPulsePeriod);
    pulse(*ring, static_cast<float>(1 + 0.9 * t), static_cast<float>(0.9 * (1 - t)));
  }
  platform::LineRenderer* glow = hintLine.get();
  GameObject* chevron = hintChevron.get();
  if (glow && chevron && chevron->activeSelf()) {
    const double t = fraction(age / kChevronPeriod);
    const Vec3 a = glow->getPosition(0), b = glow->getPosition(1);
    // The chevron travels from end 0 to end 1 and starts over every 1.1 s. At t = 0.1 its alpha is
    // 0.5, and it is fully opaque from t = 0.2 to 0.8.
    moveOver(*chevron, platform::lerp(a, b, static_cast<float>(t)));
    // Fades in as it leaves and out as it arrives.
    const float alpha = static_cast<float>(std::min(1.0, std::min(t, 1 - t) * 5));
    pulse(*chevron, 1, alpha);
    // The glow breathes between alpha 0.2 and 0.5, one cycle for each run of the chevron.
    const float glowAlpha = 0.35f + 0.15f * platform::sineOfTurns(age / kChevronPeriod);
    glow->startColor.a = glow->endColor.a = glowAlpha;
  }
}

}  // namespace tracery
