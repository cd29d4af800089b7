/*
 * Runs the desktop URL opener against a fake xdg-open script placed first on PATH, so no browser
 * starts and the tests can read back what the program was given. An accepted address starts a
 * child process, and waitIdle must return before the script's output or the log of its exit is
 * looked at. The environment and the log are shared by the whole process, so the fixture sets them
 * up for each test, and puts PATH back afterwards.
 */
#include "platform/backends/posix/desktop_url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace tracery::testing {
namespace {

namespace fs = std::filesystem;
using platform::DesktopUrlOpener;
using namespace std::chrono_literals;

// A folder with a fake xdg-open first on PATH: it writes each argument it was given to
// args.txt, NUL-terminated, and exits with $FAKE_XDG_STATUS.
class FakeXdgOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal clears what an earlier run with the same id left.
    dir = fs::temp_directory_path() / ("tracery-links-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "xdg-open";
    // The stream is a temporary and closes at the end of this statement, before the script is run:
    // Linux refuses to execute a file that is open for writing. The script empties args.txt first,
    // so each run replaces the last.
    std::ofstream(script) << "#!/bin/sh\n"
                             ": > \"$FAKE_XDG_OUT\"\n"
                             "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$FAKE_XDG_OUT\"; done\n"
                             "exit \"${FAKE_XDG_STATUS:-0}\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    setenv("FAKE_XDG_OUT", (dir / "args.txt").c_str(), 1);
    // Without it the script exits with 0, whatever status an earlier test had set.
    unsetenv("FAKE_XDG_STATUS");
    platform::Log::get().clear();
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("FAKE_XDG_OUT");
    fs::remove_all(dir);
  }
  // The arguments the fake received at its last run.
  std::vector<std::string> received() {
    std::ifstream in(dir / "args.txt", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::string::size_type start = 0;
    // Each NUL ends one argument, so "a b\0c\0" gives "a b" and "c", and blanks or line breaks
    // inside an argument survive. A missing file gives an empty list.
    for (auto end = all.find('\0'); end != std::string::npos; end = all.find('\0', start)) {
      out.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }

  fs::path dir;
  std::string oldPath;
};

// Whatever the address holds, it arrives as the one argument, and nothing in it runs.
TEST_F(FakeXdgOpen, TheAddressArrivesAsItsOneArgument) {
  // Several addresses hold a command that would create this file if a shell ever interpreted them.
  const std::string canary = (dir / "ran").string();
  const std::vector<std::string> addresses = {
      "https://tracery.example/privacy",
      "https://tracery.example/a b  c",
      "https://tracery.example/?q=\"quoted\"&x='single'",
      "https://tracery.example/;touch " + canary,
      "https://tracery.example/$(touch " + canary + ")",
      "https://tracery.example/`touch " + canary + "`",
      "https://tracery.example/ | touch " + canary + " && echo \\ * ~",
      "https://tracery.example/line\nbreak\ttab",
      "https://tracery.example/caf\xc3\xa9",
      "HTTP://tracery.example/schemes-ignore-case",
  };
  DesktopUrlOpener opener;
  for (const std::string& address : addresses) {
    ASSERT_TRUE(opener.open(address)) << address;
    // The script writes its arguments while it runs, so they are complete only once the child has
    // ended.
    ASSERT_TRUE(opener.waitIdle(30s)) << address;
    EXPECT_EQ(received(), std::vector<std::string>{address});
  }
  EXPECT_FALSE(fs::exists(canary));
  EXPECT_EQ(opener.running(), 0);
  EXPECT_TRUE(platform::Log::get().lines().empty());
}

// Only web addresses are opened, and only as one plain argument: everything else is refused,
// with a line saying why, before anything starts.
TEST_F(FakeXdgOpen, RefusesAllButPlainWebAddresses) {
  const std::string onlyWeb = "Links: not opened: only http: and https: addresses are opened";
  // "httpx:" catches a check that compares only the first letters, and the leading blank shows
  // that addresses are not trimmed. The last entry gives its length, 18 characters plus the NUL
  // and the "b", because a string built from the literal alone would end at the NUL.
  const std::pair<std::string, std::string> refused[] = {
      {"", "Links: not opened: the address is empty"},
      {"--help", onlyWeb},
      {"javascript:alert(1)", onlyWeb},
      {"file:///etc/passwd", onlyWeb},
      {"/etc/passwd", onlyWeb},
      {"tracery.example", onlyWeb},
      {"ftp://tracery.example/", onlyWeb},
      {"httpx://tracery.example/", onlyWeb},
      {"http", onlyWeb},
      {" https://tracery.example/", onlyWeb},
      {std::string("https://a.example/\0b", 20), "Links: not opened: the address holds a NUL character"},
  };
  DesktopUrlOpener opener;
  for (const auto& [address, line] : refused) {
    platform::Log::get().clear();
    EXPECT_FALSE(opener.open(address)) << address;
    EXPECT_EQ(platform::Log::get().lines(), std::vector<std::string>{line}) << address;
  }
  EXPECT_EQ(opener.running(), 0);
  // SetUp made the folder anew, so a missing file means that the script never ran.
  EXPECT_FALSE(fs::exists(dir / "args.txt"));
}

// A program that cannot start is a refusal; one that fails is reaped and its status logged.
TEST_F(FakeXdgOpen, FailuresAreReportedAndEveryChildIsReaped) {
  DesktopUrlOpener missing("tracery-no-such-opener");
  EXPECT_FALSE(missing.open("https://tracery.example/"));
  EXPECT_EQ(missing.running(), 0);

  // Set before open, as the child takes its environment from this process.
  setenv("FAKE_XDG_STATUS", "3", 1);
  DesktopUrlOpener opener;
  // The start itself succeeds, so open returns true; the failing status is known only when the
  // child is reaped.
  EXPECT_TRUE(opener.open("https://tracery.example/"));
  ASSERT_TRUE(opener.waitIdle(30s));
  const auto lines = platform::Log::get().lines();
  ASSERT_EQ(lines.size(), 2u);
  // Compares the beginning only, and leaves the reason after the colon open.
  EXPECT_EQ(lines[0].rfind("Links: could not start tracery-no-such-opener: ", 0), 0u);
  EXPECT_EQ(lines[1], "Links: xdg-open exited with status 3");
}

}  // namespace
}  // namespace tracery::testing
