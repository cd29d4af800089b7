#include "platform/backends/posix/desktop_url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace tracery::platform {

struct DesktopUrlOpener::Children {
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  int running = 0;
};

namespace {

// Whether `address` starts with the scheme `scheme` and its colon (schemes ignore case).
bool hasScheme(const std::string& address, std::string_view scheme) {
  if (address.size() <= scheme.size() || address[scheme.size()] != ':') return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  }
  return true;
}

// Why `address` is not opened; null when it can go to the program. Only web addresses are
// opened: the program would open a file path, a file: or javascript: address as readily.
const char* refusal(const std::string& address) {
  if (address.empty()) return "the address is empty";
  if (!hasScheme(address, "http") && !hasScheme(address, "https")) return "only http: and https: addresses are opened";
  if (address.find('\0') != std::string::npos) return "the address holds a NUL character";
  return nullptr;
}

// Spawn settings: stdin from /dev/null, no descriptor of the game's but the standard ones,
// and a process group of its own (a Ctrl-C meant for the game does not reach the browser).
class SpawnSetup {
 public:
  SpawnSetup() {
    ok_ = posix_spawn_file_actions_init(&actions_) == 0;
    ok_ = ok_ && posix_spawnattr_init(&attributes_) == 0;
    if (!ok_) return;
    ok_ = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    ok_ = ok_ && posix_spawn_file_actions_addclosefrom_np(&actions_, 3) == 0;
#endif
    ok_ = ok_ && posix_spawnattr_setpgroup(&attributes_, 0) == 0;
    ok_ = ok_ && posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP) == 0;
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  bool ok() const { return ok_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool ok_ = false;
};

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string program)
    : program_(std::move(program)), children_(std::make_shared<Children>()) {}

// Children still running are left to their reapers, which own what they use.
DesktopUrlOpener::~DesktopUrlOpener() = default;

bool DesktopUrlOpener::open(const std::string& address) {
  if (const char* why = refusal(address)) {
    logLine("Links: not opened: " + std::string(why));
    return false;
  }
  SpawnSetup setup;
  if (!setup.ok()) {
    logLine("Links: could not prepare to start " + program_);
    return false;
  }
  // argv is exactly {program, address}: the address is one argument whatever it holds.
  std::string program = program_;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program_.c_str(), setup.actions(), setup.attributes(), argv, environ);
  if (error != 0) {
    logLine("Links: could not start " + program_ + ": " + std::strerror(error));
    return false;
  }
  {
    std::lock_guard lock(children_->mutex);
    ++children_->running;
  }
  try {
    std::thread([children = children_, pid, name = program_] {
      int status = 0;
      pid_t done = 0;
      do {
        done = waitpid(pid, &status, 0);
      } while (done < 0 && errno == EINTR);
      if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        logLine("Links: " + name + " exited with status " + std::to_string(WEXITSTATUS(status)));
      } else if (done == pid && WIFSIGNALED(status)) {
        logLine("Links: " + name + " was stopped by signal " + std::to_string(WTERMSIG(status)));
      }
      std::lock_guard lock(children->mutex);
      --children->running;
      children->idle.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    // No thread to wait with: the link is open, the child stays unreaped until the game ends.
    logLine(std::string("Links: cannot wait for ") + program_ + ": " + e.what());
    std::lock_guard lock(children_->mutex);
    --children_->running;
    children_->idle.notify_all();
  }
  return true;
}

int DesktopUrlOpener::running() const {
  std::lock_guard lock(children_->mutex);
  return children_->running;
}

bool DesktopUrlOpener::waitIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(children_->mutex);
  return children_->idle.wait_for(lock, timeout, [&] { return children_->running == 0; });
}

}  // namespace tracery::platform
