#pragma once
// How figures travel in and out of the game as share codes: Share hands a code to the
// platform (the browser puts the page's address with #f=CODE on the clipboard or its share
// sheet; the desktop copies the code), a code can arrive with the game's opening (#f=CODE,
// --figure CODE) or be pasted (Ctrl+V on the desktop).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tracery::platform {

class FigureLinks {
 public:
  virtual ~FigureLinks() = default;
  // Offers the figure of `code` to the player to send on; false when the platform could not.
  virtual bool share(const std::string& code) = 0;
  // The code the game was opened with, once: empty afterwards, and when there was none.
  virtual std::string takeOpening() = 0;
  // Text pasted since the last call (the player pressed Ctrl+V), or empty.
  virtual std::string takePasted() = 0;
};

// Links that go nowhere: the world's until a backend provides its own.
class NoFigureLinks final : public FigureLinks {
 public:
  bool share(const std::string&) override { return false; }
  std::string takeOpening() override { return {}; }
  std::string takePasted() override { return {}; }
};

// Links kept in memory: what a test or the desktop frontend puts in, the game takes out; what
// the game shares is recorded (and, on the desktop, handed to `onShare`).
class QueuedFigureLinks final : public FigureLinks {
 public:
  bool share(const std::string& code) override {
    shared.push_back(code);
    return onShare ? onShare(code) : true;
  }
  std::string takeOpening() override { return std::exchange(opening, {}); }
  std::string takePasted() override { return std::exchange(pasted, {}); }

  std::string opening;                // the code the game opens with
  std::string pasted;                 // text waiting to be pasted
  std::vector<std::string> shared;    // every code shared, oldest first
  std::function<bool(const std::string&)> onShare;
};

}  // namespace tracery::platform
