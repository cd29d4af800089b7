/*
 * Steps the world for commands, resolves their targets and keeps the captured log behind its own
 * mutex. A run is stopped by throwing: error() and fail() raise different exceptions, which the
 * runner turns into different exit statuses.
 */
#include "app/sim/sim_context.h"

#include "app/sim/expect_failure.h"
#include "app/sim/script_error.h"
#include "app/sim/sim_hooks.h"
#include "platform/game_object.h"

namespace tracery::sim {

SimContext::SimContext(platform::HeadlessWorld& world, SimOutput& output, RecordingAudioDevice& audio,
                       const SimOptions& options)
    : world_(world), output_(output), audio_(audio), options_(options) {}

void SimContext::frames(int n) {
  // One frame at a time, because the AfterFrame hooks must see the world between frames.
  for (int i = 0; i < n; ++i) {
    world_.frames(1);
    SimHooks::run(SimHooks::Phase::AfterFrame, *this);
  }
}

void SimContext::error(const std::string& reason) { throw ScriptError(reason); }
void SimContext::fail(const std::string& what) { throw ExpectFailure(what); }

Target SimContext::target(const CommandArgs& args, std::size_t& at) {
  return TargetResolver::resolve(world(), args.words(), at);
}

platform::GameObject& SimContext::targetObject(const CommandArgs& args, std::size_t& at) {
  Target t = target(args, at);
  if (!t.object) error("bad target '" + t.written + "': " + args.command() + " needs an object, not a position");
  return *t.object;
}

platform::Vec2 SimContext::screenOf(const Target& target) {
  if (target.object) return world_.worldToScreen(target.object->transform().position());
  return platform::HeadlessWorld::designToScreen(target.design.x, target.design.y);
}

void SimContext::recordLog(const std::string& line) {
  std::lock_guard lock(logMutex_);
  log_.push_back(line);
}

// Searches from logRead_ and moves it past the match: with two lines read, a match at index 3 sets
// it to 4 and index 2 counts as read too. `match` runs under logMutex_, which is not recursive, so
// it must not log or call the log methods.
std::optional<std::string> SimContext::takeLog(const std::function<bool(const std::string&)>& match) {
  std::lock_guard lock(logMutex_);
  for (std::size_t i = logRead_; i < log_.size(); ++i) {
    if (match(log_[i])) {
      logRead_ = i + 1;
      return log_[i];
    }
  }
  return std::nullopt;
}

std::vector<std::string> SimContext::unreadLog() const {
  std::lock_guard lock(logMutex_);
  return {log_.begin() + static_cast<std::ptrdiff_t>(logRead_), log_.end()};
}

}  // namespace tracery::sim
