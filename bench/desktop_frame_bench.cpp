// The desktop game's frames on the offscreen software renderer (the canvas the window's
// software path and every screenshot use): level 108 part way through a stroke, recorded from
// the world and drawn, at the screenshot size (960 x 1600) and the window's (450 x 750); an
// idle level's frame that is recorded and found equal to the last (what a calm tick costs);
// and the start of the game up to its first frame drawn offscreen.

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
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
using platform::Vec2;

// A headless game on level 108 with the first 20 points of its stroke traced and the tip
// dragged off to the side, as a player sees it mid-stroke.
struct MidStroke {
  MidStroke() {
    registerScenes();
    platform::ads::MobileAds::setNetwork(platform::makeCounted<platform::ads::ScriptedNetwork>());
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
  // Replayed through a canvas that passes on only the kept kind.
  class Filter final : public platform::Canvas {
   public:
    Filter(platform::DrawList& out, long want) : out_(out), want_(want) {}
    void begin(platform::Color background) override { out_.begin(background); }
    void line(Vec2 p0, Vec2 p1, float width, platform::Color c0, platform::Color c1) override {
      if (want_ == 0) out_.line(p0, p1, width, c0, c1);
    }
    void disc(Vec2 centre, float radius, platform::Color color) override {
      if (want_ == 1) out_.disc(centre, radius, color);
    }
    void ring(Vec2 centre, float radius, float width, platform::Color color) override {
      if (want_ == 1) out_.ring(centre, radius, width, color);
    }
    void polygon(std::span<const Vec2> points, platform::Color color) override {
      if (want_ == 2) out_.polygon(points, color);
    }
    void text(const std::string& t, Vec2 at, float size, platform::Color color, platform::TextAlign align) override {
      if (want_ == 3) out_.text(t, at, size, color, align);
    }
    void boldText(const std::string& t, Vec2 at, float size, platform::Color color, platform::TextAlign align) override {
      if (want_ == 3) out_.boldText(t, at, size, color, align);
    }
    void end() override {}

   private:
    platform::DrawList& out_;
    long want_;
  } filter(part, state.range(0));
  all.replay(filter);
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
    platform::ads::MobileAds::setNetwork(platform::makeCounted<platform::ads::ScriptedNetwork>());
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
