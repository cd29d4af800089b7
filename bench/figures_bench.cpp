// Speed of the figure-making core in the game: the daily figure of one weekday (each iteration
// a new date of that weekday), and decoding a share code of the largest catalogue level.

#include <benchmark/benchmark.h>

#include "figures/civil_date.h"
#include "figures/daily_figure.h"
#include "figures/share_code.h"
#include "levels/level_graph.h"
#include "levels/variables.h"

namespace tracery {
namespace {

void BM_DailyFigure(benchmark::State& state) {
  // 2026-01-05 is a Monday; the argument is the weekday.
  int day = daysFromCivil({2026, 1, 5}) + static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(dailyFigure(day));
    day += 7;
  }
}
BENCHMARK(BM_DailyFigure)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_DecodeLevel108(benchmark::State& state) {
  const LevelGraph g = toGraph(Variables::Instance().arrLevels[107]);
  DesignLevel level;
  for (const GraphPoint& p : g.points) level.points.push_back({static_cast<int>(p.x), static_cast<int>(p.y)});
  for (const GraphLine& l : g.lines) level.lines.push_back({l.a, l.b, l.kind});
  const std::string code = encodeFigure(level);
  for (auto _ : state) benchmark::DoNotOptimize(decodeFigure(code));
}
BENCHMARK(BM_DecodeLevel108)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tracery
