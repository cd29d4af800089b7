#pragma once
// What a command works with: the headless world (its frames, sound, links and scene loads
// reported as they happen), the output, the command line, the line being run, and the state
// the commands share: the last call's result, the log read so far, the pointer, the
// advertising network and the screenshot target.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sim/arguments.h"
#include "app/sim/runner.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/counted.h"
#include "platform/value.h"

namespace tracery::platform {
class OffscreenTarget;
namespace ads {
class HouseNetwork;
class ScriptedNetwork;
}  // namespace ads
}  // namespace tracery::platform

namespace tracery::sim {

// An expectation that did not hold: the run stops with "FAIL line N: <what>" and exit status 1.
struct ExpectFailure : std::runtime_error {
  // `what` says what was expected and what was found.
  explicit ExpectFailure(const std::string& what) : std::runtime_error(what) {}
};

// The run's output: whole lines, written and flushed as they happen, from any thread (log
// lines and advert events come from threads other than the main one).
class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) {}
  // Writes one line and flushes it.
  void line(const std::string& text);

 private:
  std::mutex mutex_;
  std::ostream& out_;
};

// A script's TARGET, resolved: an object, or a position in design units.
struct Target {
  platform::GameObject* object = nullptr;  // null for a design position
  platform::Vec2 design{};                 // the position, when object is null
  std::string written;                     // the target as the script wrote it
};

class Context {
 public:
  // The clip name of the background music; every other clip is an effect.
  static constexpr const char* kMusicClip = "music";

  // Reports the world's scene loads, links and sounds to `output` as they happen.
  Context(platform::HeadlessWorld& world, Output& output, const SimOptions& options);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The headless backend (world, sound and links, pointer samples).
  platform::HeadlessWorld& headless() { return world_; }
  // The world being run.
  platform::World& world() { return world_.world(); }
  // The command line.
  const SimOptions& options() const { return options_; }

  // The script line being run (1-based; 0 before the first).
  int line() const { return line_; }
  void setLine(int line) { line_ = line; }

  // Prints one line of output, as it happens; safe from any thread.
  void print(const std::string& text) { output_.line(text); }
  // Runs `n` frames of 1/60 s; the scripted network's clock moves on with them.
  void frames(int n);
  // Whether the last frame run loaded a scene (its components start in the next one).
  bool lastFrameLoadedScene() const { return lastFrameLoadedScene_; }

  // Stops the run with a script error ("ERROR line N: reason", exit 2).
  [[noreturn]] static void error(const std::string& reason);
  // Stops the run with a failed expectation ("FAIL line N: what", exit 1).
  [[noreturn]] static void fail(const std::string& what);

  // ---- targets ----
  // The TARGET starting at args[at] (an object's name, a path of names from a root object
  // such as "stage1/Level3", or two numbers X Y in design units); advances `at` past it.
  // Names are looked up among active objects, and among inactive ones when no active
  // object matches; a name that matches several objects is a script error.
  Target target(const Arguments& args, std::size_t& at);
  // The same, but the target must be an object (not a design position).
  platform::GameObject& targetObject(const Arguments& args, std::size_t& at);
  // The object named or pathed `written`, looked up as `target` does.
  platform::GameObject& object(const std::string& written);
  // The screen pixel a target stands at: an object's position projected through the main
  // camera, or a design position mapped to the screen.
  platform::Vec2 screenOf(const Target& target);
  // The object's path of names from its root ("stage1/Level3").
  static std::string pathOf(const platform::GameObject& object);

  // ---- sound, as the runner saw it ----
  // The effects played since the last call, in order, and forgets them.
  std::vector<std::string> takeEffects();
  // Whether the music is sounding.
  bool musicPlaying() const;

  // ---- the log, as the runner captured it (any thread may add) ----
  // Records one log line.
  void recordLog(const std::string& line);
  // The first unread log line for which `match` holds; it and the lines before it are read.
  // Nothing (and nothing read) when no line matches.
  std::optional<std::string> takeLog(const std::function<bool(const std::string&)>& match);
  // The unread log lines.
  std::vector<std::string> unreadLog() const;

  // ---- the advertising network (ads_commands.cpp installs it) ----
  platform::Counted<platform::ads::ScriptedNetwork> scriptedAds;
  platform::Counted<platform::ads::HouseNetwork> houseAds;
  // A line the network saw: printed as "ad: LINE" and kept for `expect ads`; any thread.
  // Ignored once the adverts are closed.
  void noteAd(const std::string& line);
  // The lines noted since the last call.
  std::vector<std::string> takeAds();
  // From now on no line reaches the output (the network is being shut down).
  void closeAds();

  // ---- state shared by commands ----
  // The result of the last call (none when it returned nothing).
  platform::Value lastResult;
  // The pointer as the script moved it.
  struct Pointer {
    bool down = false;
    platform::Vec2 screen{};
  } pointer;
#if TRACERY_SIM_SHOTS
  // The last shot's target, kept for the next one of the same size (fonts and rendered
  // texts stay cached).
  std::unique_ptr<platform::OffscreenTarget> shotTarget;
#endif

 private:
  platform::HeadlessWorld& world_;
  Output& output_;
  const SimOptions& options_;
  int line_ = 0;
  long sceneLoads_ = 0;
  bool lastFrameLoadedScene_ = false;
  std::vector<std::string> effects_;

  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::size_t logRead_ = 0;

  std::mutex adsMutex_;
  bool adsOpen_ = true;
  std::vector<std::string> adLines_;
};

}  // namespace tracery::sim
