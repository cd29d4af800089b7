#pragma once
// Opening links on the desktop: only http: and https: addresses, each going to xdg-open as its
// one argument, started without a shell, so nothing in the address is ever read as a command. The child is reaped
// by a small waiting thread, so the game never blocks on it.

#include <chrono>
#include <memory>
#include <string>

#include "platform/url_opener.h"

namespace tracery::platform {

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Opens links with `program`, looked up on PATH ("xdg-open" on a Linux desktop).
  explicit DesktopUrlOpener(std::string program = "xdg-open");
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  // Starts the program on `address`; false (and a log line) when the address is not an http:
  // or https: address, cannot be passed as one plain argument (holding a NUL) or the program
  // could not be started. The program's own failure is logged when it exits.
  bool open(const std::string& address) override;

  // Children started and not yet reaped.
  int running() const;
  // Waits up to `timeout` for every child to be reaped; whether they all were.
  bool waitIdle(std::chrono::milliseconds timeout) const;

 private:
  struct Children;
  std::string program_;
  std::shared_ptr<Children> children_;
};

}  // namespace tracery::platform
