/*
 * Works out a short path once, when the scene starts, then animates a hand along it purely from
 * the world clock. start() arms the lesson by setting `teaching` only after every check has passed
 * and the path is complete. secondsUntilDue() and update() both rely on that flag, and update()
 * clears it at the first press.
 */
#include "board/demo_hand.h"

#include <algorithm>
#include <cmath>

#include "board/cycle_phase.h"
#include "board/level_controller.h"
#include "levels/level_graph.h"
#include "levels/level_solver.h"
#include "levels/variables.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace tracery {

using platform::Vec3;

void DemoHand::describe(platform::TypeBuilder<DemoHand>& t) {
  t.field("level", &DemoHand::level)
      .field("hand", &DemoHand::hand)
      .field("trail", &DemoHand::trail)
      .field("teaching", &DemoHand::teaching, platform::Access::Private)
      .field("openedAt", [](const DemoHand& d) { return static_cast<float>(d.openedAt); }, platform::Access::Private);
}

void DemoHand::start() {
  if (hand) hand->setActive(false);
  GameManager& gm = GameManager::Instance();
  // `level` counts from 0 but getLevelState is asked with numbers from 1, so index 0 checks level
  // 1.
  if (gm.getCurrentLevel() != level || gm.getLevelState(level + 1) == GameManager::passed) return;
  const LevelController* board = world().findObjectOfType<LevelController>();
  const auto& levels = Variables::Instance().arrLevels;
  if (!board || static_cast<std::size_t>(level) >= levels.size()) return;
  const LevelGraph figure = toGraph(levels[static_cast<std::size_t>(level)]);
  const std::vector<int> starts = validStarts(figure);
  const auto stroke = starts.empty() ? std::nullopt : solveFrom(figure, starts.front());
  if (!stroke || stroke->size() < 3) return;
  for (std::size_t k = 0; k < 3; ++k) {
    const platform::GameObject* p = board->arrPoint.at(static_cast<std::size_t>((*stroke)[k])).get();
    // Leaving here with a partly filled path is harmless, because `teaching` is still false.
    if (!p) return;
    path[k] = p->transform().position();
  }
  teaching = true;
  openedAt = world().time();
  // A changed count reveals any press since opening, even one already released when update() next
  // runs.
  pressesAtOpen = world().input().presses();
}

double DemoHand::secondsUntilDue() const {
  if (!teaching) return platform::kNeverDue;
  // Half a second after opening this gives 1.5; once the delay has passed it stays at 0.
  return std::max(0.0, openedAt + kDelay - world().time());
}

void DemoHand::update() {
  platform::GameObject* h = hand.get();
  if (!teaching || !h) return;
  if (world().input().presses() != pressesAtOpen) {
    teaching = false;  // the player has begun: the lesson is over for this visit
    h->setActive(false);
    return;
  }
  const double shown = world().time() - openedAt - kDelay;
  if (shown < 0) return;
  const double cycle = 2 * kMoveSeconds + kRestSeconds;
  const double t = cyclePhase(shown, cycle);
  // Default for the rest: the hand waits at the last point with the second move's trail still
  // drawn.
  Vec3 at = path[2];
  std::size_t move = 1;
  if (t < 2 * kMoveSeconds) {
    move = t < kMoveSeconds ? 0 : 1;
    // `u` is the fraction of the current move: t = 1.35 gives move 1 and u = 0.5. The easing below
    // starts and ends each move at zero speed, so u = 0.25 becomes about 0.16.
    const double u = (t - static_cast<double>(move) * kMoveSeconds) / kMoveSeconds;
    const float eased = static_cast<float>(u * u * (3 - 2 * u));
    at = platform::lerp(path[move], path[move + 1], eased);
  }
  // Keeps the hand's own z, so the path's depth doesn't change its layering.
  h->transform().setPosition({at.x, at.y, h->transform().position().z});
  if (platform::LineRenderer* band = trail.get()) {
    band->setPosition(0, path[move]);
    band->setPosition(1, at);
  }
  if (!h->activeSelf()) h->setActive(true);  // placed first: it never shows where it waited
}

}  // namespace tracery
