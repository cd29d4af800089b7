// How long the daily figure takes to make, over every day of ten years from 2026-01-01: the
// mean, the 99th percentile and the slowest, for the whole and by weekday. A plain program so
// that the browser build's WebAssembly runs it as well (under node: ./tracery bench --web),
// beside the native build (build/release/bench/tracery_daily_timing).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "figures/civil_date.h"
#include "figures/daily_figure.h"

namespace {

struct Summary {
  double mean, p99, worst;
};

Summary summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (const double m : ms) total += m;
  return {total / static_cast<double>(ms.size()), ms[ms.size() * 99 / 100], ms.back()};
}

}  // namespace

int main() {
  using namespace tracery;
  using Clock = std::chrono::steady_clock;
  const int first = daysFromCivil({2026, 1, 1});
  constexpr int kDays = 3653;
  std::vector<double> all;
  std::vector<std::vector<double>> byWeekday(7);
  std::size_t sink = 0;
  for (int day = first; day < first + kDays; ++day) {
    const Clock::time_point t0 = Clock::now();
    const DesignLevel level = dailyFigure(day);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    sink += level.lines.size();
    all.push_back(ms);
    byWeekday[static_cast<std::size_t>(weekdayOf(day))].push_back(ms);
  }
  static const char* const kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  const Summary s = summarise(all);
  std::printf("daily figure, %d days from 2026-01-01: mean %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n", kDays,
              s.mean, s.p99, s.worst);
  for (std::size_t w = 0; w < 7; ++w) {
    const Summary ws = summarise(byWeekday[w]);
    std::printf("  %s: mean %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n", kNames[w], ws.mean, ws.p99, ws.worst);
  }
  return sink == 0;  // keeps the figures from being optimised away
}
