// The level scene on its largest level (108: 30 points, 40 lines, 48 steps): building the
// board, one frame while a drag moves the tracer tip across the figure (input, contact sweep,
// rubber band, clock), and a whole stroke from the first press to the finish panel.

#include <benchmark/benchmark.h>

#include <vector>

#include "ads/ad_network_setup.h"
#include "board/level_controller.h"
#include "board/line.h"
#include "levels/level_graph.h"
#include "levels/level_solver.h"
#include "levels/variables.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/scenes.h"

namespace {

using namespace tracery;
using platform::HeadlessWorld;
using platform::Vec2;

constexpr int kLevel108 = 107;

// A level scene with its board built; the sound clips and the catalogue are made before the
// first one, so no benchmark pays for them.
void openLevel(HeadlessWorld& hw, int level) {
  registerScenes();
  AdNetworkSetup::installScripted();
  hw.prefs().setInt("CurrentLevel", level);
  hw.loadScene("GameScene");
}

LevelController& boardOf(HeadlessWorld& hw) { return *hw.world().findObjectOfType<LevelController>(); }

Vec2 screenOfPoint(HeadlessWorld& hw, int i) {
  return hw.worldToScreen(boardOf(hw).arrPoint[static_cast<std::size_t>(i)]->transform().position());
}

void BM_LoadLevel108(benchmark::State& state) {
  HeadlessWorld hw;
  openLevel(hw, kLevel108);
  LevelController& board = boardOf(hw);
  for (auto _ : state) {
    state.PauseTiming();
    // Back to the scene as it starts: no clones, both templates active.
    for (auto& p : board.arrPoint) hw.world().destroy(*p);
    for (auto& l : board.arrLine) hw.world().destroy(l->gameObject());
    board.point->setActive(true);
    board.line->setActive(true);
    hw.frames(1);
    state.ResumeTiming();
    board.loadLevel(kLevel108);
  }
  state.counters["points"] = static_cast<double>(board.arrPoint.size());
}
BENCHMARK(BM_LoadLevel108)->Unit(benchmark::kMicrosecond);

void BM_Frame108WhileDragging(benchmark::State& state) {
  HeadlessWorld hw;
  openLevel(hw, kLevel108);
  // Pressed on point 28 (240, 320), then back and forth along design y = 300 from x = 40 to
  // 440: across many lines, 20 units from the nearest point, so the stroke never ends.
  hw.pointerDown(screenOfPoint(hw, 28));
  hw.frames(2);
  float x = 40, dx = 4;
  for (auto _ : state) {
    hw.pointerMove(HeadlessWorld::designToScreen(x, 300));
    hw.world().frame(HeadlessWorld::kFrame);
    x += dx;
    if (x >= 440 || x <= 40) dx = -dx;
  }
  if (boardOf(hw).completeLineCount != 0) state.SkipWithError("the drag passed along a line");
}
BENCHMARK(BM_Frame108WhileDragging)->Unit(benchmark::kMicrosecond);

void BM_Playthrough108(benchmark::State& state) {
  const LevelGraph graph = toGraph(Variables::Instance().arrLevels[kLevel108]);
  const std::vector<int> stroke = *solveFrom(graph, validStarts(graph).front());
  for (auto _ : state) {
    HeadlessWorld hw;
    openLevel(hw, kLevel108);
    hw.pointerDown(screenOfPoint(hw, stroke[0]));
    hw.frames(2);
    for (std::size_t k = 1; k < stroke.size(); ++k) {
      hw.pointerMove(screenOfPoint(hw, stroke[k]));
      hw.frames(2);
    }
    hw.pointerUp(screenOfPoint(hw, stroke.back()));
    hw.wait(0.3);
    if (boardOf(hw).completeLineCount != 48) state.SkipWithError("the stroke did not finish the level");
  }
}
BENCHMARK(BM_Playthrough108)->Unit(benchmark::kMillisecond);

}  // namespace
