// The engine's own costs: a frame with nothing to do in a world of 200 objects with 3
// components each, loading such a scene, and the game manager's reads and writes on the memory
// and SQLite stores (every query reads the store and every change writes it at once).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/headless/headless_world.h"
#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/memory_preference_store.h"
#include "platform/scene_registry.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "progress/game_manager.h"

namespace {

using namespace tracery;
using platform::HeadlessWorld;

// A behaviour with an update that does a little work, like most scene controllers.
class BenchTicker final : public platform::ComponentOf<BenchTicker> {
 public:
  static constexpr std::string_view typeName = "BenchTicker";
  void update() override { ++ticks; }
  static void describe(platform::TypeBuilder<BenchTicker>& t) { t.field("ticks", &BenchTicker::ticks); }
  int ticks = 0;
};

constexpr int kObjects = 200;

// 50 roots with 3 children each; every object carries a sprite, a line and a ticker.
void buildBenchScene(platform::World& world) {
  for (int r = 0; r < kObjects / 4; ++r) {
    platform::GameObject& root = world.createObject("root" + std::to_string(r));
    for (int c = 0; c < 4; ++c) {
      platform::GameObject& o = c == 0 ? root : world.createObject("child" + std::to_string(c), &root);
      o.transform().setLocalPosition({0.01f * float(r), 0.02f * float(c), 0});
      o.addComponent<platform::SpriteRenderer>().shape = "point";
      o.addComponent<platform::LineRenderer>();
      o.addComponent<BenchTicker>();
    }
  }
}

const bool kRegistered = [] {
  platform::SceneRegistry::addScene("Bench200", buildBenchScene);
  return true;
}();

void BM_EmptyFrame200x3(benchmark::State& state) {
  HeadlessWorld hw;
  hw.loadScene("Bench200");
  for (auto _ : state) hw.world().frame(HeadlessWorld::kFrame);
  state.counters["objects"] = static_cast<double>(kObjects);
}
BENCHMARK(BM_EmptyFrame200x3);

// The frame whose end replaces the scene (destroying the old 200 objects, building the new),
// then the frame that starts its 600 components.
void BM_SceneLoad200x3(benchmark::State& state) {
  HeadlessWorld hw;
  hw.loadScene("Bench200");
  for (auto _ : state) {
    hw.world().loadScene("Bench200");
    hw.world().frame(HeadlessWorld::kFrame);
    hw.world().frame(HeadlessWorld::kFrame);
  }
}
BENCHMARK(BM_SceneLoad200x3);

// A headless world on a store as full as the game's, memory or SQLite in a temporary folder.
class ManagerFixture {
 public:
  explicit ManagerFixture(bool sqlite) {
    if (sqlite) {
      std::string pattern = (std::filesystem::temp_directory_path() / "tracery-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
      store_ = platform::SqlitePreferenceStore::open((dir_ / "prefs.db").string());
    } else {
      store_ = std::make_unique<platform::MemoryPreferenceStore>();
    }
    for (int i = 1; i <= 120; ++i) store_->setInt("StateLevel" + std::to_string(i), i % 3);
    store_->setInt("CurrentLevel", 37);
    world_ = std::make_unique<HeadlessWorld>(*store_);
    GameManager::Instance();
    world_->frames(1);  // its start step
  }
  ~ManagerFixture() {
    world_.reset();
    store_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  GameManager& manager() { return GameManager::Instance(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::PreferenceStore> store_;
  std::unique_ptr<HeadlessWorld> world_;
};

void BM_GameManagerRead(benchmark::State& state) {
  ManagerFixture f(state.range(0) != 0);
  GameManager& gm = f.manager();
  int level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gm.getLevelState(level % 120 + 1));
    ++level;
  }
  state.SetLabel(state.range(0) ? "sqlite" : "memory");
}
BENCHMARK(BM_GameManagerRead)->Arg(0)->Arg(1);

void BM_GameManagerWrite(benchmark::State& state) {
  ManagerFixture f(state.range(0) != 0);
  GameManager& gm = f.manager();
  int level = 0;
  for (auto _ : state) gm.setCurrentLevel(level++ % 120);
  state.SetLabel(state.range(0) ? "sqlite" : "memory");
}
BENCHMARK(BM_GameManagerWrite)->Arg(0)->Arg(1);

}  // namespace
