#pragma once
// What a command works with: the headless world, the output, the line being run, and the
// state commands share (the last call's result, the log read so far, the pointer). Commands
// of later parts keep their own state through state<T>().

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/sim/command_args.h"
#include "app/sim/recording_audio_device.h"
#include "app/sim/sim_options.h"
#include "app/sim/sim_output.h"
#include "app/sim/target_resolver.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/value.h"

namespace tracery::sim {

class SimContext {
 public:
  SimContext(platform::HeadlessWorld& world, SimOutput& output, RecordingAudioDevice& audio,
             const SimOptions& options);

  // The headless backend (world, recorded sound and links, pointer samples).
  platform::HeadlessWorld& headless() { return world_; }
  // The world being run.
  platform::World& world() { return world_.world(); }
  // The sound output as the runner sees it (effects played, music state).
  RecordingAudioDevice& audio() { return audio_; }
  // The command line.
  const SimOptions& options() const { return options_; }

  // The script line being run (1-based; 0 before the first).
  int line() const { return line_; }
  void setLine(int line) { line_ = line; }

  // Prints one line of output, as it happens; safe from any thread.
  void print(const std::string& text) { output_.line(text); }
  // Runs `n` frames of 1/60 s, with the after-frame hooks after each.
  void frames(int n);

  // Stops the run with a script error ("ERROR line N: reason", exit 2).
  [[noreturn]] static void error(const std::string& reason);
  // Stops the run with a failed expectation ("FAIL line N: what", exit 1).
  [[noreturn]] static void fail(const std::string& what);

  // The target starting at args[at]; advances `at` past it.
  Target target(const CommandArgs& args, std::size_t& at);
  // The same, but the target must be an object (not a design position).
  platform::GameObject& targetObject(const CommandArgs& args, std::size_t& at);
  // The screen pixel a target stands at: an object's position projected through the main
  // camera, or a design position mapped to the screen.
  platform::Vec2 screenOf(const Target& target);

  // ---- the log, as the runner captured it (any thread may add) ----
  // Records one log line.
  void recordLog(const std::string& line);
  // The first unread log line for which `match` holds; it and the lines before it are read.
  // Nothing (and nothing read) when no line matches.
  std::optional<std::string> takeLog(const std::function<bool(const std::string&)>& match);
  // The unread log lines.
  std::vector<std::string> unreadLog() const;

  // ---- state shared by commands ----
  // The result of the last call (none when it returned nothing).
  platform::Value lastResult;
  // The pointer as the script moved it.
  struct Pointer {
    bool down = false;
    platform::Vec2 screen{};
  } pointer;

  // State of type T kept for this run, made on first use.
  template <class T>
  T& state() {
    auto& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *std::static_pointer_cast<T>(slot);
  }

 private:
  platform::HeadlessWorld& world_;
  SimOutput& output_;
  RecordingAudioDevice& audio_;
  const SimOptions& options_;
  int line_ = 0;

  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::size_t logRead_ = 0;

  std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace tracery::sim
