// The store survives its process being killed: a child writes keys and acknowledges each write
// once setInt has returned; it is killed with SIGKILL at random moments, and after every kill
// the store must open in place and hold every acknowledged write.
//
// The child overwrites a fixed set of keys, as the game does, so every acknowledged write is
// checked exactly: each key holds its last acknowledged value, or the value of the one write
// that was under way when the kill came.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/log.h"
#include "temp_dir.h"

extern char** environ;

namespace tracery::platform {
namespace {

constexpr int kKills = 240;
// Must match the writer's key count.
constexpr std::int32_t kSlots = 128;

// Reads one acknowledgement; false at the end of the pipe.
bool readAck(int fd, std::int32_t& index) {
  char* bytes = reinterpret_cast<char*>(&index);
  std::size_t got = 0;
  while (got < sizeof index) {
    ssize_t n = ::read(fd, bytes + got, sizeof index - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

pid_t startWriter(const std::string& store, std::int32_t first, int& ackFd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string program = TRACERY_PREFS_WRITER;
  std::string firstText = std::to_string(first);
  std::string storeText = store;
  char* argv[] = {program.data(), storeText.data(), firstText.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  ackFd = fds[0];
  return pid;
}

TEST(SqliteKillTest, EveryAcknowledgedWriteSurvivesSigkillAtRandomMoments) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  std::int32_t lastAcked = -1;  // acknowledged writes are exactly 0..lastAcked
  std::vector<std::int32_t> acked(kSlots, -1);  // per key, its last acknowledged value
  auto acknowledge = [&](std::int32_t index) {
    lastAcked = index;
    acked[static_cast<std::size_t>(index % kSlots)] = index;
  };
  int killedMidLoop = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ackFd = -1;
    const pid_t pid = startWriter(path, lastAcked + 1, ackFd);
    ASSERT_GT(pid, 0) << "cannot start " << TRACERY_PREFS_WRITER;

    // A quarter of the kills land while the child starts and opens the store; the rest after
    // some writes, at a random point inside a later one.
    const int acksToWait = rng() % 4 == 0 ? 0 : static_cast<int>(rng() % 40) + 1;
    for (int i = 0; i < acksToWait; ++i) {
      std::int32_t index = 0;
      ASSERT_TRUE(readAck(ackFd, index)) << "the writer stopped by itself";
      ASSERT_EQ(index, lastAcked + 1);
      acknowledge(index);
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 300);
    while (std::chrono::steady_clock::now() < until) {
    }
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, status " << status;
    // Acknowledgements already in the pipe were sent after their write returned: they count.
    std::int32_t index = 0;
    while (readAck(ackFd, index)) {
      ASSERT_EQ(index, lastAcked + 1);
      acknowledge(index);
    }
    ::close(ackFd);
    if (acksToWait > 0) ++killedMidLoop;

    Log::get().clear();
    auto store = SqlitePreferenceStore::open(path);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr) << "after kill " << kill;
    ASSERT_TRUE(Log::get().lines().empty()) << Log::get().lines().front();
    const std::int32_t underWay = lastAcked + 1;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
      const std::int32_t value = store->getInt("k" + std::to_string(slot), -1);
      const bool ok = value == acked[static_cast<std::size_t>(slot)] ||
                      (value == underWay && underWay % kSlots == slot);
      ASSERT_TRUE(ok) << "key k" << slot << " holds " << value << ", acknowledged "
                      << acked[static_cast<std::size_t>(slot)] << ", after kill " << kill;
    }
    const std::int32_t last = store->getInt("last", -1);
    ASSERT_TRUE(last == lastAcked || last == underWay)
        << "last holds " << last << ", acknowledged " << lastAcked << ", after kill " << kill;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  EXPECT_GT(killedMidLoop, kKills / 2);
  EXPECT_GT(lastAcked, kKills);
}

}  // namespace
}  // namespace tracery::platform
