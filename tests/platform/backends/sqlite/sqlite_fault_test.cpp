// The store under faults outside its file: a full disk, a file or folder that cannot be
// written, a side file that cannot be made, another program holding the file, several copies
// of the game creating it at once. In every case a valid store stays where it is, the
// progress it holds shows, and no write the game made is lost: what cannot be written yet is
// kept, in order, and written by the first write that can be (or by a clean exit).
//
// A full disk needs a small file system of its own: when running as root the test mounts a
// tmpfs in a mount namespace of its own process (so nothing outlives the test); otherwise
// those cases are skipped with a message. Read-only cases use a read-only bind mount as root
// and file permissions otherwise.

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/log.h"
#include "temp_dir.h"

extern char** environ;

namespace tracery::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Why mounts cannot be made here; empty when they can. The first call moves this process into
// a mount namespace of its own, whose mounts vanish with it.
const std::string& mountsUnavailable() {
  static const std::string why = [] {
    if (::geteuid() != 0) return std::string("not running as root");
    if (::unshare(CLONE_NEWNS) != 0) return "no mount namespace of our own: " + std::string(std::strerror(errno));
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "mounts would be shared: " + std::string(std::strerror(errno));
    }
    return std::string();
  }();
  return why;
}

// A tmpfs of a few hundred KB at `at`, which the test can fill up and empty again.
class SmallDisk {
 public:
  explicit SmallDisk(fs::path at) : at_(std::move(at)) {
    mounted_ = ::mount("tracery-test", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  // A filler file takes every free byte.
  void fill() {
    const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'f');
    for (std::size_t size = block.size(); size > 0;) {
      if (::write(fd, block.data(), size) < 0) {
        if (errno != ENOSPC) break;
        size /= 2;  // the last page may take less than a block
      }
    }
    ::close(fd);
  }
  // The filler goes: there is room again.
  void makeRoom() { fs::remove(at_ / "filler"); }

 private:
  fs::path at_;
  bool mounted_ = false;
};

// Makes `path` (a file or a folder) read-only, and writable again.
class ReadOnly {
 public:
  explicit ReadOnly(fs::path path) : path_(std::move(path)) {
    if (mountsUnavailable().empty()) {
      // Root writes through any permission: a read-only bind mount refuses it.
      bound_ = ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      EXPECT_TRUE(bound_) << std::strerror(errno);
    } else {
      before_ = fs::status(path_).permissions();
      fs::permissions(path_, fs::is_directory(path_) ? fs::perms(0555) : fs::perms(0444));
    }
  }
  void undo() {
    if (bound_) {
      ::umount2(path_.c_str(), MNT_DETACH);
      bound_ = false;
    } else if (before_) {
      // As a player would (chmod u+w prefs.db*): SQLite makes the side files with the file's
      // own permissions, so they were made read-only too.
      fs::permissions(path_, *before_);
      for (const char* side : {"-wal", "-shm"}) {
        const fs::path file = path_.native() + side;
        if (fs::is_regular_file(file)) fs::permissions(file, *before_);
      }
      before_.reset();
    }
  }
  ~ReadOnly() { undo(); }

 private:
  fs::path path_;
  bool bound_ = false;
  std::optional<fs::perms> before_;
};

// Every moved-aside store in `dir`.
std::vector<std::string> movedAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(entry.path());
  }
  return out;
}

// Another program's connection that holds the file locked until it lets go.
struct Holder {
  sqlite3* db = nullptr;
  void hold(const std::string& path) {
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void release() {
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~Holder() {
    if (db) release();
  }
};

// Where a fault happens, and what it keeps until it ends.
struct Place {
  std::string path;
  SmallDisk* disk = nullptr;
  std::unique_ptr<ReadOnly> readOnly;
  Holder holder;
};

// One fault, brought on and taken away.
struct Fault {
  const char* name;
  bool needsMounts;  // a full disk: only as root
  bool afterOpen;    // the fault comes while the store is open, not before
  void (*begin)(Place&);
  void (*end)(Place&);
  bool endsByCleanExit = false;  // nothing is written after the fault ends: the exit saves
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

// The progress a valid store holds before the fault, and the writes made during it.
const std::map<std::string, std::int32_t> kBefore = {{"CurrentLevel", 7}, {"StateLevel1", 2}, {"StateLevel7", 1}};
const std::map<std::string, std::int32_t> kAfter = {
    {"CurrentLevel", 8}, {"StateLevel1", 2}, {"StateLevel7", 2}, {"StateLevel8", 1}, {"Sound", -1}};

class StoreFault : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    if (GetParam().needsMounts) {
      if (!mountsUnavailable().empty()) GTEST_SKIP() << "a full disk needs a tmpfs: " << mountsUnavailable();
      fs::create_directory(dir.path() / "disk");
      disk = std::make_unique<SmallDisk>(dir.path() / "disk");
      ASSERT_TRUE(disk->mounted()) << std::strerror(errno);
      folder = dir.path() / "disk";
    }
    path = (folder / "prefs.db").string();
    place.path = path;
    place.disk = disk.get();
    Log::get().clear();
  }
  void TearDown() override {
    place.readOnly.reset();
    disk.reset();
  }

  TempDir dir;
  fs::path folder = dir.path();
  std::string path;
  std::unique_ptr<SmallDisk> disk;
  Place place;
};

// The same steps for every fault: a valid store with progress; the fault; the store opened
// (or already open); the writes of a level played; the fault ends; one more write, or a
// clean exit; then the file holds everything, in place.
TEST_P(StoreFault, KeepsTheFileShowsTheProgressAndLosesNoWrite) {
  const Fault& fault = GetParam();
  {
    auto store = SqlitePreferenceStore::open(path);
    for (const auto& [key, value] : kBefore) store->setInt(key, value);
  }
  Log::get().clear();

  std::unique_ptr<PreferenceStore> store;
  if (fault.afterOpen) store = SqlitePreferenceStore::open(path);
  fault.begin(place);
  if (!fault.afterOpen) store = SqlitePreferenceStore::open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(movedAside(folder).empty());
  EXPECT_TRUE(fs::is_regular_file(path));
  for (const auto& [key, value] : kBefore) EXPECT_EQ(store->getInt(key, -99), value) << key << ": the progress shows";

  // Level 7 passed, level 8 opened and chosen; the sound switched off.
  store->setInt("StateLevel7", 2);
  store->setInt("StateLevel8", 1);
  store->setInt("CurrentLevel", 8);
  store->setInt("Sound", 1);
  store->setInt("Sound", -1);
  EXPECT_EQ(store->all(), kAfter) << "the session sees every write";

  fault.end(place);
  if (!fault.endsByCleanExit) store->setInt("Sound", -1);
  store.reset();

  EXPECT_TRUE(movedAside(folder).empty());
  auto reopened = SqlitePreferenceStore::open(path);
  EXPECT_EQ(reopened->all(), kAfter) << "every write reached the file";
  reopened.reset();
  const auto lines = Log::get().lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind("preferences: cannot write " + path, 0) == 0; }),
            1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "preferences: " + path + " can be written again; the kept values are saved"),
            1);
}

void fill(Place& p) { p.disk->fill(); }
void makeRoom(Place& p) { p.disk->makeRoom(); }

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFault,
    ::testing::Values(
        Fault{"DiskFullAtOpen", true, false, fill, makeRoom},
        Fault{"DiskFullWhileWriting", true, true, fill, makeRoom},
        Fault{"DiskFullWhileWritingUntilACleanExit", true, true, fill, makeRoom, true},
        Fault{"ReadOnlyFile", false, false, [](Place& p) { p.readOnly = std::make_unique<ReadOnly>(p.path); },
              [](Place& p) { p.readOnly->undo(); }},
        Fault{"ReadOnlyFolder", false, false,
              [](Place& p) { p.readOnly = std::make_unique<ReadOnly>(fs::path(p.path).parent_path()); },
              [](Place& p) { p.readOnly->undo(); }},
        Fault{"AFolderAtTheLogsPath", false, false, [](Place& p) { fs::create_directory(p.path + "-wal"); },
              [](Place& p) { fs::remove(p.path + "-wal"); }},
        Fault{"AFolderAtTheIndexsPath", false, false, [](Place& p) { fs::create_directory(p.path + "-shm"); },
              [](Place& p) { fs::remove(p.path + "-shm"); }},
        Fault{"HeldLockedByAnotherProgram", false, false, [](Place& p) { p.holder.hold(p.path); },
              [](Place& p) { p.holder.release(); }}),
    [](const ::testing::TestParamInfo<Fault>& f) { return std::string(f.param.name); });

// A copy of the game writing `count` keys of its own ("w<first>.<i>") once it reads a byte
// on `start`; each write acknowledged on `acks` once setInt has returned.
struct Copy {
  pid_t pid = -1;
  int start = -1;
  int acks = -1;
};

Copy startCopy(const std::string& store, int first, int count) {
  Copy c;
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return c;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return c;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string program = TRACERY_PREFS_WRITER, storeText = store, firstText = std::to_string(first),
              countText = std::to_string(count);
  char* argv[] = {program.data(), storeText.data(), firstText.data(), countText.data(), nullptr};
  if (posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  c.start = in[1];
  c.acks = out[0];
  return c;
}

// Acknowledgements read until the copy closes its end.
int countAcks(int fd) {
  int acks = 0;
  std::int32_t index = 0;
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, reinterpret_cast<char*>(&index) + got, sizeof index - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return acks;
    got += static_cast<std::size_t>(n);
    if (got == sizeof index) {
      ++acks;
      got = 0;
    }
  }
}

// Four copies of the game start at once on a store that does not exist yet, twenty times over:
// none falls back to memory on the transient lock of the store being made, and every write
// each of them acknowledged is in the file once all have exited.
TEST(StoreRace, FourCopiesMakingTheStoreAtOnceLoseNoWrite) {
  constexpr int kCopies = 4, kRounds = 20, kWrites = 3;
  TempDir dir;
  int missing = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string path = dir.file("race" + std::to_string(round) + ".db");
    std::vector<Copy> copies;
    for (int c = 0; c < kCopies; ++c) {
      copies.push_back(startCopy(path, c, kWrites));
      ASSERT_GT(copies.back().pid, 0);
    }
    for (const Copy& c : copies) {
      const char go = 1;
      ASSERT_EQ(::write(c.start, &go, 1), 1);
    }
    std::vector<int> acked;
    for (Copy& c : copies) {
      acked.push_back(countAcks(c.acks));
      ::close(c.acks);
      ::close(c.start);
      int status = 0;
      ASSERT_EQ(::waitpid(c.pid, &status, 0), c.pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    auto store = SqlitePreferenceStore::open(path);
    for (int c = 0; c < kCopies; ++c) {
      EXPECT_EQ(acked[static_cast<std::size_t>(c)], kWrites);
      for (int i = 0; i < acked[static_cast<std::size_t>(c)]; ++i) {
        const std::string key = "w" + std::to_string(c) + "." + std::to_string(i);
        if (store->getInt(key, -1) != i) ++missing;
      }
    }
  }
  EXPECT_EQ(missing, 0) << "acknowledged writes missing from the file, of " << kCopies * kRounds * kWrites;
}

}  // namespace
}  // namespace tracery::platform
