// The desktop game's frames on the offscreen software renderer (the canvas the window's
// software path and every screenshot use): level 108 part way through a stroke, recorded from
// the world and drawn, at the screenshot size (960 x 1600) and the window's (450 x 750); an
// idle level's frame that is recorded and found equal to the last (what a calm tick costs);
// and the start of the game up to its first frame drawn offscreen.

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "platform/ads/mobile_ads.h"
#include "platform/ads/scripted_network.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/backends/sdl/offscreen.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/world.h"
#include "scenes/game_frame.h"
#include "scenes/scenes.h"

namespace {

using namespace tracery;
using platform::HeadlessWorld;

// A headless game on level 108 with the first 20 points of its stroke traced and the tip
// dragged off to the side, as a player sees it mid-stroke.
struct MidStroke {
  MidStroke() {
    registerScenes();
    platform::ads::MobileAds::setNetwork(std::make_shared<platform::ads::ScriptedNetwork>());
    hw.prefs().setInt("CurrentLevel", 107);
    hw.loadScene("GameScene");
    auto at = [&](int i) {
      return hw.worldToScreen(hw.world().find("point" + std::to_string(i))->transform().position());
    };
    const std::vector<int> path{0, 26, 25, 24, 23, 27, 0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 8, 9, 10, 11};
    hw.pointerDown(at(path[0]));
    hw.frames(2);
    for (std::size_t k = 1; k < path.size(); ++k) {
      hw.pointerMove(at(path[k]));
      hw.frames(2);
    }
    hw.pointerMove(HeadlessWorld::designToScreen(330, 430));
    hw.frames(2);
  }
  ~MidStroke() { platform::ads::MobileAds::setNetwork(nullptr); }
  HeadlessWorld hw;
};

void BM_Level108MidStrokeDraw(benchmark::State& state) {
  MidStroke game;
  platform::OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  platform::DrawList frame;
  GameFrame::record(game.hw.world(), nullptr, frame);
  frame.replay(target.canvas());  // fonts opened, texts rendered once
  for (auto _ : state) {
    frame.replay(target.canvas());
    benchmark::ClobberMemory();
  }
  state.counters["commands"] = static_cast<double>(frame.commands().size());
}
BENCHMARK(BM_Level108MidStrokeDraw)->Args({960, 1600})->Args({450, 750})->Unit(benchmark::kMicrosecond);

// The same frame with only one kind of primitive kept: 0 lines, 1 discs and rings, 2 polygons,
// 3 texts (the background is filled each time).
void BM_Level108MidStrokeDrawPart(benchmark::State& state) {
  MidStroke game;
  platform::OffscreenTarget target(960, 1600);
  platform::DrawList all, part;
  GameFrame::record(game.hw.world(), nullptr, all);
  part.begin(all.background());
  for (const platform::DrawCommand& c : all.commands()) {
    const std::size_t kind = c.index();  // line, disc, ring, polygon, text
    const long want = state.range(0);
    const bool keep = (want == 0 && kind == 0) || (want == 1 && (kind == 1 || kind == 2)) ||
                      (want == 2 && kind == 3) || (want == 3 && kind == 4);
    if (!keep) continue;
    std::visit(
        [&](const auto& cmd) {
          using T = std::decay_t<decltype(cmd)>;
          if constexpr (std::is_same_v<T, platform::DrawLine>) part.line(cmd.p0, cmd.p1, cmd.width, cmd.c0, cmd.c1);
          else if constexpr (std::is_same_v<T, platform::DrawDisc>) part.disc(cmd.centre, cmd.radius, cmd.color);
          else if constexpr (std::is_same_v<T, platform::DrawRing>) part.ring(cmd.centre, cmd.radius, cmd.width, cmd.color);
          else if constexpr (std::is_same_v<T, platform::DrawPolygon>) part.polygon(cmd.points, cmd.color);
          else if (cmd.bold) part.boldText(cmd.text, cmd.at, cmd.size, cmd.color, cmd.align);
          else part.text(cmd.text, cmd.at, cmd.size, cmd.color, cmd.align);
        },
        c);
  }
  part.replay(target.canvas());
  for (auto _ : state) {
    part.replay(target.canvas());
    benchmark::ClobberMemory();
  }
  state.counters["commands"] = static_cast<double>(part.commands().size());
}
BENCHMARK(BM_Level108MidStrokeDrawPart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Level108MidStrokeRecordAndDraw(benchmark::State& state) {
  MidStroke game;
  platform::OffscreenTarget target(960, 1600);
  platform::DrawList frame;
  for (auto _ : state) {
    GameFrame::record(game.hw.world(), nullptr, frame);
    frame.replay(target.canvas());
  }
}
BENCHMARK(BM_Level108MidStrokeRecordAndDraw)->Unit(benchmark::kMicrosecond);

// A calm tick of the desktop loop: a world frame, the frame recorded and compared with the
// one on screen, nothing drawn.
void BM_IdleLevelTick(benchmark::State& state) {
  MidStroke game;
  platform::DrawList shown, frame;
  GameFrame::record(game.hw.world(), nullptr, shown);
  long drawn = 0;
  for (auto _ : state) {
    game.hw.world().frame(1.0f / 20);
    GameFrame::record(game.hw.world(), nullptr, frame);
    if (!(frame == shown)) {
      ++drawn;
      std::swap(frame, shown);
    }
  }
  state.counters["changed"] = benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleLevelTick)->Unit(benchmark::kMicrosecond);

// From nothing to the main menu's first frame drawn offscreen: scenes registered, world made,
// the menu loaded and run one frame, canvas made (fonts opened), frame drawn. Sound clips are
// built when the menu starts, in its second frame, so they are not part of it.
void BM_StartToFirstFrameOffscreen(benchmark::State& state) {
  for (auto _ : state) {
    registerScenes();
    platform::ads::MobileAds::setNetwork(std::make_shared<platform::ads::ScriptedNetwork>());
    {
      HeadlessWorld hw;
      hw.world().loadScene("MainMenu");
      hw.frames(1);
      platform::OffscreenTarget target(450, 750);
      platform::DrawList frame;
      GameFrame::record(hw.world(), nullptr, frame);
      frame.replay(target.canvas());
      benchmark::DoNotOptimize(target.pixel(225, 375));
    }
    platform::ads::MobileAds::setNetwork(nullptr);
  }
}
BENCHMARK(BM_StartToFirstFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
