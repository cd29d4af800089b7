/*
 * Carries a script from its text to an exit status. The whole script is parsed and its command
 * names checked first; only then are the scenes registered, the log sink set, the store opened and
 * the world built. The Start hooks, the script's lines and the Finish hooks share one SimContext,
 * and an exception from a hook or command decides the status. Callbacks that refer to locals are
 * cleared before those locals go.
 */
#include "app/sim/sim_runner.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/sim/command_registry.h"
#include "app/sim/expect_failure.h"
#include "app/sim/recording_audio_device.h"
#include "app/sim/script_error.h"
#include "app/sim/script_parser.h"
#include "app/sim/sim_context.h"
#include "app/sim/sim_hooks.h"
#include "app/sim/sim_output.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "scenes/scenes.h"

namespace tracery::sim {

namespace {

bool readScript(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  // An empty file sets failbit on `buffer`, not badbit on `in`, so it still counts as read and
  // gives an empty script.
  return !in.bad();
}

// Parses the script and checks that every line starts with a known command, so that a typo
// late in a script is reported before anything runs.
std::vector<ScriptLine> checkedLines(const std::string& text) {
  std::vector<ScriptLine> lines = ScriptParser::parse(text);
  for (const ScriptLine& line : lines) {
    std::size_t consumed = 0;
    if (!CommandRegistry::match(line.words, consumed)) {
      std::string name = line.words[0].text;
      if (line.words.size() > 1 && CommandRegistry::find(name) == nullptr) {
        // "expect colour" reads better as the two words the script wrote.
        for (auto& [known, command] : CommandRegistry::all()) {
          // True when a known command starts with this word and a space: for expect colour,
          // "expect sounds" starts with "expect ", so the error names both words.
          if (known.rfind(name + " ", 0) == 0) {
            name += " " + line.words[1].text;
            break;
          }
        }
      }
      throw ScriptError("unknown command '" + name + "'", line.number);
    }
  }
  return lines;
}

}  // namespace

int SimRunner::run(const SimOptions& options, std::ostream& out) {
  SimOutput output(out);
  std::string text;
  if (!readScript(options.script, text)) {
    output.line("ERROR: cannot read the script " + options.script);
    return kScriptError;
  }
  std::vector<ScriptLine> lines;
  try {
    lines = checkedLines(text);
  } catch (const ScriptError& e) {
    output.line("ERROR line " + std::to_string(e.line) + ": " + e.what());
    return kScriptError;
  }

  registerScenes();

  // Log lines print as they are written, from whichever thread writes them. Until the context
  // exists (opening the store may log) they are kept here.
  SimContext* context = nullptr;
  std::vector<std::string> early;
  std::mutex sinkMutex;
  // May be called on any thread, so sinkMutex guards both `context` and `early`. The lambda refers
  // to locals of run, which is why the sink is removed before the return.
  platform::Log::get().setSink([&](const std::string& line) {
    output.line("log: " + line);
    std::lock_guard lock(sinkMutex);
    if (context) context->recordLog(line);
    else early.push_back(line);
  });

  // Declared outside the block below so that it outlives the world built on it.
  std::unique_ptr<platform::PreferenceStore> store;
  if (options.prefsPath.empty()) {
    store = std::make_unique<platform::MemoryPreferenceStore>();
  } else {
    store = platform::SqlitePreferenceStore::open(options.prefsPath);
  }

  int status = kPassed;
  {
    platform::HeadlessWorld headless(*store);
    RecordingAudioDevice audio(headless.audio(), [&](const std::string& line) { output.line(line); });
    headless.world().setAudio(&audio);
    headless.urls().onOpen = [&](const std::string& address) { output.line("url: " + address); };
    headless.world().onSceneLoaded = [&](const std::string& name) { output.line("scene: " + name); };

    SimContext ctx(headless, output, audio, options);
    {
      // Copying the early lines and setting `context` under one lock keeps the log in order: no
      // new line can be recorded ahead of them or be left behind in `early`.
      std::lock_guard lock(sinkMutex);
      for (const std::string& line : early) ctx.recordLog(line);
      context = &ctx;
    }

    auto report = [&](const char* kind, int line, const std::string& what) {
      output.line(std::string(kind) + " line " + std::to_string(line) + ": " + what);
    };
    try {
      SimHooks::run(SimHooks::Phase::Start, ctx);
      for (const ScriptLine& line : lines) {
        ctx.setLine(line.number);
        std::size_t consumed = 0;
        // Not null, since checkedLines has matched the same words. `consumed` becomes the length
        // of the command's name in words: for expect music playing it is 2, which leaves playing
        // as the one argument.
        const SimCommand* command = CommandRegistry::match(line.words, consumed);
        CommandArgs args(command->name, {line.words.begin() + static_cast<std::ptrdiff_t>(consumed), line.words.end()});
        command->run(ctx, args);
      }
    } catch (const ExpectFailure& e) {
      report("FAIL", ctx.line(), e.what());
      status = kFailed;
    } catch (const ScriptError& e) {
      report("ERROR", e.line ? e.line : ctx.line(), e.what());
      status = kScriptError;
    } catch (const std::exception& e) {
      // Whatever else escapes is a fault the script ran into, not a failed expectation.
      report("ERROR", ctx.line(), std::string("the game failed: ") + e.what());
      status = kScriptError;
    }

    try {
      SimHooks::run(SimHooks::Phase::Finish, ctx);
    } catch (const std::exception& e) {
      report("ERROR", ctx.line(), std::string("while finishing: ") + e.what());
      // A failed expectation keeps its own status; only a run that had passed so far becomes an
      // error here.
      if (status == kPassed) status = kScriptError;
    }
    {
      // Log lines written after this are still printed but no longer reach `ctx`, which is
      // destroyed at the end of the block.
      std::lock_guard lock(sinkMutex);
      context = nullptr;
    }
    headless.world().onSceneLoaded = nullptr;
    headless.urls().onOpen = nullptr;
    // `audio` is declared after `headless` and so destroyed before it; the world must not be left
    // pointing at it.
    headless.world().setAudio(nullptr);
  }
  platform::Log::get().setSink(nullptr);
  return status;
}

}  // namespace tracery::sim
