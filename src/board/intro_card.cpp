#include "board/intro_card.h"

#include <cmath>

#include "board/cycle_phase.h"
#include "board/line.h"
#include "board/line_colors.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

using platform::Color;
using platform::Vec3;

namespace {

constexpr IntroLesson kLessons[] = {
    {18, "IntroDouble", Line::kDouble, "Double lines take two passes:", "red, then cyan, then yellow."},
    {40, "IntroOneWay", Line::kOneWay, "Arrow lines go one way only:", "along their arrow."},
    {60, "IntroOneWayDouble", Line::kOneWayDouble, "Double arrow lines take two", "passes, both along the arrow."},
};

// One pass of the example's tip: from one end (0 or 1) towards the other, as far as `reach`
// (1 the whole way; less for a pass the arrow refuses, which turns back).
struct Pass {
  int from;
  float reach;
};

// The example of each kind, pass by pass: a double line there and back; a one-way line tried
// against its arrow, then along it; a one-way double line along its arrow twice.
struct Example {
  Pass passes[2];
};

Example exampleOf(int kind) {
  switch (kind) {
    case Line::kOneWay: return {{{1, 0.4f}, {0, 1}}};
    case Line::kOneWayDouble: return {{{0, 1}, {0, 1}}};
    default: return {{{0, 1}, {1, 1}}};
  }
}

constexpr double kPassSeconds = 1.0, kHoldSeconds = 0.8;

}  // namespace

std::span<const IntroLesson> IntroCard::lessons() { return kLessons; }

const IntroLesson* IntroCard::lessonFor(int level) {
  for (const IntroLesson& l : kLessons) {
    if (l.level == level) return &l;
  }
  return nullptr;
}

void IntroCard::describe(platform::TypeBuilder<IntroCard>& t) {
  t.field("card", &IntroCard::card)
      .field("sentence1", &IntroCard::sentence1)
      .field("sentence2", &IntroCard::sentence2)
      .field("exampleLine", &IntroCard::exampleLine)
      .field("exampleArrow", &IntroCard::exampleArrow)
      .field("exampleTip", &IntroCard::exampleTip)
      .op("DismissIntro", &IntroCard::DismissIntro);
}

void IntroCard::start() {
  GameManager& gm = GameManager::Instance();
  lesson = lessonFor(gm.getCurrentLevel());
  if (lesson && gm.getPreferenceInt(lesson->key, 0) != 0) lesson = nullptr;
  platform::GameObject* c = card.get();
  if (!lesson || !c) {
    lesson = nullptr;
    if (c) c->setActive(false);
    return;
  }
  c->setActive(true);
  if (auto* s = sentence1.get()) s->text = lesson->line1;
  if (auto* s = sentence2.get()) s->text = lesson->line2;
  const bool oneWay = lesson->kind == Line::kOneWay || lesson->kind == Line::kOneWayDouble;
  if (platform::GameObject* a = exampleArrow.get()) a->setActive(oneWay);
  shownAt = world().time();
  // The board has just cleared the pause flag: the clock waits for the card.
  gm.isPause = true;
}

void IntroCard::DismissIntro() {
  if (!lesson) return;
  GameManager& gm = GameManager::Instance();
  gm.setPreferenceInt(lesson->key, 1);
  gm.isPause = false;
  lesson = nullptr;
  if (platform::GameObject* c = card.get()) c->setActive(false);
}

void IntroCard::update() {
  platform::LineRenderer* line = exampleLine.get();
  platform::GameObject* tip = exampleTip.get();
  if (!lesson || !line || !tip) return;
  const Example ex = exampleOf(lesson->kind);
  const bool twice = lesson->kind == Line::kDouble || lesson->kind == Line::kOneWayDouble;
  const double cycle = 2 * kPassSeconds + kHoldSeconds;
  const double t = cyclePhase(world().time() - shownAt, cycle);
  // The colour the line has after `done` passes that it allows.
  auto colourAfter = [&](int done) -> Color {
    const int left = (twice ? 2 : 1) - done;
    return left >= 2 ? kLineRed : left == 1 ? kLineCyan : kLineYellow;
  };
  int done = 0;
  float along = 1;  // where the tip is, from end 0 (0) to end 1 (1)
  for (int k = 0; k < 2; ++k) {
    const Pass& p = ex.passes[k];
    const double start = k * kPassSeconds;
    if (t < start) break;
    const double u = std::min(1.0, (t - start) / kPassSeconds);
    // A refused pass goes out and comes back; an allowed one runs end to end.
    const double reach = p.reach < 1 ? p.reach * (1 - std::fabs(2 * u - 1)) : u;
    along = static_cast<float>(p.from == 0 ? reach : 1 - reach);
    if (u >= 1 && p.reach >= 1) ++done;
  }
  const Color c = colourAfter(done);
  line->startColor = line->endColor = c;
  if (platform::GameObject* a = exampleArrow.get()) {
    if (auto* s = a->getComponent<platform::SpriteRenderer>()) s->color = c;
  }
  const Vec3 a = line->getPosition(0), b = line->getPosition(1);
  tip->transform().setPosition({a.x + (b.x - a.x) * along, a.y + (b.y - a.y) * along, tip->transform().position().z});
}

}  // namespace tracery
