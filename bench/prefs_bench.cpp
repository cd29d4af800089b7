// Preference reads and writes on the memory store and the SQLite store, the cost the game
// manager pays on every query and change.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/memory_preference_store.h"

namespace {

using tracery::platform::MemoryPreferenceStore;
using tracery::platform::PreferenceStore;
using tracery::platform::SqlitePreferenceStore;

// A store in a fresh temporary folder (TMPDIR decides the file system), removed afterwards.
class StoreFixture {
 public:
  explicit StoreFixture(bool sqlite) {
    if (!sqlite) {
      store_ = std::make_unique<MemoryPreferenceStore>();
    } else {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "tracery-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
      store_ = SqlitePreferenceStore::open((dir_ / "prefs.db").string());
    }
    // A store as full as the game's: 120 level states, the current level and page, two switches.
    for (int i = 1; i <= 120; ++i) store_->setInt("StateLevel" + std::to_string(i), i % 3);
    store_->setInt("CurrentLevel", 37);
    store_->setInt("CurrentStage", 1);
    store_->setInt("Sound", 1);
    store_->setInt("BgMusic", -1);
  }
  ~StoreFixture() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  PreferenceStore& store() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<PreferenceStore> store_;
};

void readPreference(benchmark::State& state, bool sqlite) {
  StoreFixture fixture(sqlite);
  const std::string key = "StateLevel38";
  for (auto _ : state) benchmark::DoNotOptimize(fixture.store().getInt(key, 0));
}

void writePreference(benchmark::State& state, bool sqlite) {
  StoreFixture fixture(sqlite);
  const std::string key = "CurrentLevel";
  std::int32_t value = 0;
  for (auto _ : state) fixture.store().setInt(key, ++value % 120);
}

BENCHMARK_CAPTURE(readPreference, memory, false);
BENCHMARK_CAPTURE(readPreference, sqlite, true);
BENCHMARK_CAPTURE(writePreference, memory, false);
BENCHMARK_CAPTURE(writePreference, sqlite, true);

}  // namespace
