// Speed of the catalogue and the solver: valid starts of every level, the hint query and the
// dead-end test on a half-played large level, and building the catalogue (the first call
// expands the compact table; it is meant to stay well under 100 microseconds).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "levels/level_data.h"
#include "levels/level_graph.h"
#include "levels/level_solver.h"
#include "levels/packed_catalogue.h"
#include "levels/variables.h"

namespace tracery {

struct VariablesProbe {
  static bool created() { return Variables::instance != nullptr; }
  static std::unique_ptr<Variables> build() { return std::unique_ptr<Variables>(new Variables()); }
};

namespace {

// The very first Instance() of the process, timed once (registered first so it runs first):
// the expansion of the compact table included.
void BM_VariablesFirstInstance(benchmark::State& state) {
  for (auto _ : state) {
    if (VariablesProbe::created()) {
      state.SkipWithError("the catalogue was built before this benchmark ran");
      break;
    }
    const auto t0 = std::chrono::steady_clock::now();
    Variables& v = Variables::Instance();
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(&v);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_VariablesFirstInstance)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The expansion alone, as the first call of levelData() makes it, repeated.
void BM_CatalogueExpand(benchmark::State& state) {
  const PackedCatalogue packed = packedLevelData();
  for (auto _ : state) {
    const ExpandedCatalogue expanded(packed);
    benchmark::DoNotOptimize(expanded.records().data());
  }
}
BENCHMARK(BM_CatalogueExpand)->Unit(benchmark::kMicrosecond);

// What the constructor costs on every build after the first, through the probe.
void BM_VariablesConstruct(benchmark::State& state) {
  for (auto _ : state) {
    auto v = VariablesProbe::build();
    benchmark::DoNotOptimize(v->arrLevels.data());
  }
}
BENCHMARK(BM_VariablesConstruct)->Unit(benchmark::kMicrosecond);

// Valid starts of all 120 levels, per iteration (graphs converted beforehand).
void BM_ValidStartsAllLevels(benchmark::State& state) {
  std::vector<LevelGraph> graphs;
  for (const LevelRecord& r : Variables::Instance().arrLevels) graphs.push_back(toGraph(r));
  for (auto _ : state) {
    for (const LevelGraph& g : graphs) benchmark::DoNotOptimize(validStarts(g));
  }
}
BENCHMARK(BM_ValidStartsAllLevels)->Unit(benchmark::kMicrosecond);

// The same, converting every record as well.
void BM_ValidStartsAllLevelsFromRecords(benchmark::State& state) {
  const auto& levels = Variables::Instance().arrLevels;
  for (auto _ : state) {
    for (const LevelRecord& r : levels) benchmark::DoNotOptimize(validStarts(toGraph(r)));
  }
}
BENCHMARK(BM_ValidStartsAllLevelsFromRecords)->Unit(benchmark::kMicrosecond);

// Level 108 with the first 24 of its 48 passes made along a finishing stroke (empty `at`
// when the level has no stroke from point 0).
PlayState level108HalfPlayed(const LevelGraph& g) {
  PlayState play;
  const auto stroke = solveFrom(g, 0);
  if (!stroke) return play;
  for (const GraphLine& l : g.lines) play.passesLeft.push_back(passesNeeded(l.kind));
  const std::size_t half = (stroke->size() - 1) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    const int a = (*stroke)[i], b = (*stroke)[i + 1];
    for (std::size_t k = 0; k < g.lines.size(); ++k) {
      const GraphLine& l = g.lines[k];
      if (play.passesLeft[k] > 0 && ((l.a == a && l.b == b) || (isTwoWay(l.kind) && l.a == b && l.b == a))) {
        --play.passesLeft[k];
        break;
      }
    }
  }
  play.at = (*stroke)[half];
  return play;
}

// The hint's query there: every move that keeps the level finishable.
void BM_FinishableMovesLevel108HalfPlayed(benchmark::State& state) {
  const LevelGraph g = toGraph(Variables::Instance().arrLevels.at(107));
  const PlayState play = level108HalfPlayed(g);
  if (play.at < 0) {
    state.SkipWithError("level 108 has no stroke from point 0");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(finishableMoves(g, play));
  state.counters["moves"] = static_cast<double>(finishableMoves(g, play).size());
}
BENCHMARK(BM_FinishableMovesLevel108HalfPlayed)->Unit(benchmark::kMicrosecond);

// The dead-end test the level scene makes after every step, there.
void BM_DeadEndTestLevel108HalfPlayed(benchmark::State& state) {
  const LevelGraph g = toGraph(Variables::Instance().arrLevels.at(107));
  const PlayState play = level108HalfPlayed(g);
  if (play.at < 0) {
    state.SkipWithError("level 108 has no stroke from point 0");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(finishable(g, play));
}
BENCHMARK(BM_DeadEndTestLevel108HalfPlayed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tracery
