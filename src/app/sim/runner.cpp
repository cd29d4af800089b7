#include "app/sim/runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "app/sim/commands.h"
#include "app/sim/context.h"
#include "platform/backends/headless/headless_world.h"
#include "platform/backends/sqlite/sqlite_preference_store.h"
#include "platform/log.h"
#include "platform/memory_preference_store.h"
#include "scenes/scenes.h"

namespace tracery::sim {

namespace {

struct Command {
  std::string_view name;   // "frames", or two words for a sub-command ("expect log")
  std::string_view usage;  // the command as written, with its arguments ("frames N")
  void (*run)(Context&, const Arguments&);
};

// Every command of the language, in the order --help lists them. A name of two words is a
// sub-command: a line's first two words are tried before its first word alone.
constexpr Command kCommands[] = {
    {"scene", "scene NAME", commands::scene},
    {"frames", "frames N", commands::frames},
    {"wait", "wait SECONDS", commands::wait},
    {"dump", "dump", commands::dump},
    {"call", "call [TARGET] CLASS.OPERATION [ARG ...]", commands::call},
    {"prefs-set", "prefs-set KEY VALUE", commands::prefsSet},
    {"prefs-get", "prefs-get KEY", commands::prefsGet},
#if TRACERY_SIM_SHOTS
    {"shot", "shot FILE.png [WIDTH HEIGHT]", commands::shot},
#endif
    {"date", "date YYYY-MM-DD", commands::date},
    {"open-link", "open-link CODE", commands::openLink},
    {"paste", "paste TEXT", commands::paste},

    {"press", "press TARGET", commands::press},
    {"drag", "drag TARGET [FRAMES]", commands::drag},
    {"release", "release", commands::release},
    {"tap", "tap TARGET", commands::tap},
    {"stroke", "stroke I J K ...", commands::stroke},

    {"expect scene", "expect scene NAME", commands::expectScene},
    {"expect active", "expect active TARGET true|false", commands::expectActive},
    {"expect field", "expect field TARGET COMPONENT.FIELD VALUE", commands::expectField},
    {"expect text", "expect text TARGET \"TEXT\"", commands::expectText},
    {"expect color", "expect color TARGET red|cyan|yellow|none", commands::expectColor},
    {"expect result", "expect result VALUE", commands::expectResult},
    {"expect pref", "expect pref KEY VALUE|none", commands::expectPref},
    {"expect log", "expect log \"TEXT\"", commands::expectLog},
    {"expect log-start", "expect log-start \"TEXT\"", commands::expectLogStart},
    {"expect sounds", "expect sounds [NAME ...]", commands::expectSounds},
    {"expect music", "expect music playing|stopped", commands::expectMusic},
    {"expect shared", "expect shared CODE|none", commands::expectShared},

    {"ads load-ok", "ads load-ok FORMAT", commands::adsLoadOk},
    {"ads load-fail", "ads load-fail FORMAT [\"MESSAGE\"]", commands::adsLoadFail},
    {"ads reward", "ads reward", commands::adsReward},
    {"ads close", "ads close", commands::adsClose},
    {"ads sleep", "ads sleep SECONDS", commands::adsSleep},
    {"expect ads", "expect ads [\"LINE\" ...]", commands::expectAds},
};

const Command* find(std::string_view name) {
  for (const Command& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The command a line's words start with (two-word names first); sets `consumed` to the number
// of words its name took. Null when none matches.
const Command* match(const std::vector<ScriptWord>& words, std::size_t& consumed) {
  consumed = 0;
  if (words.empty() || words[0].quoted) return nullptr;
  if (words.size() >= 2 && !words[1].quoted) {
    if (const Command* c = find(words[0].text + " " + words[1].text)) {
      consumed = 2;
      return c;
    }
  }
  if (const Command* c = find(words[0].text)) {
    consumed = 1;
    return c;
  }
  return nullptr;
}

// A script longer than this is not a script someone wrote (it is /dev/zero, or a binary
// file); reading stops there instead of filling memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
constexpr const char* kMaxScriptText = "16 MiB";
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;
constexpr const char* kMaxLineText = "64 KiB";

// Reads the script `path` names ("-": standard input) into `text`. Throws ScriptError saying
// why it cannot be read (a folder, a read error), or why it is no script: a line longer
// than 64 KiB (with its line number) or more than 16 MiB in all.
void readScript(const std::string& path, std::string& text) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ScriptError("cannot read the script " + path + ": " + std::strerror(errno));
  std::string failure;
  int failedLine = 0;
  int line = 1;
  std::size_t lineBytes = 0;
  std::vector<char> buffer(std::size_t{64} << 10);
  while (failure.empty()) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure = "cannot read the script " + path + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    std::string_view chunk(buffer.data(), static_cast<std::size_t>(n));
    for (std::size_t at = 0; at < chunk.size();) {
      const std::size_t newline = chunk.find('\n', at);
      const std::size_t end = newline == std::string_view::npos ? chunk.size() : newline;
      lineBytes += end - at;
      if (lineBytes > kMaxLineBytes) {
        failure = std::string("the line is longer than ") + kMaxLineText;
        failedLine = line;
        break;
      }
      if (newline == std::string_view::npos) break;
      ++line;
      lineBytes = 0;
      at = newline + 1;
    }
    if (failure.empty() && text.size() + chunk.size() > kMaxScriptBytes) {
      failure = std::string("the script is larger than ") + kMaxScriptText;
    }
    if (failure.empty()) text.append(chunk);
  }
  if (!standardInput) ::close(fd);
  if (!failure.empty()) throw ScriptError(failure, failedLine);
}

// Parses the script and checks that every line starts with a known command, so that a typo
// late in a script is reported before anything runs.
std::vector<ScriptLine> checkedLines(const std::string& text) {
  std::vector<ScriptLine> lines = Tokenizer::lines(text);
  for (const ScriptLine& line : lines) {
    std::size_t consumed = 0;
    if (match(line.words, consumed)) continue;
    std::string name = line.words[0].text;
    if (line.words.size() > 1 && !find(name)) {
      // "expect colour" reads better as the two words the script wrote.
      for (const Command& c : kCommands) {
        if (c.name.starts_with(name + " ")) {
          name += " " + line.words[1].text;
          break;
        }
      }
    }
    throw ScriptError("unknown command '" + name + "'", line.number);
  }
  return lines;
}

}  // namespace

const char* SimOptions::usage() { return "usage: tracery sim [--prefs FILE] [--ads scripted|house] [SCRIPT | -]"; }

SimOptions SimOptions::parse(int argc, const char* const* argv) {
  SimOptions options;
  bool haveScript = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* what) -> std::string {
      if (i + 1 >= argc) throw ScriptError(arg + " needs " + what);
      return argv[++i];
    };
    if (arg == "--prefs") {
      options.prefsPath = value("a FILE");
      if (options.prefsPath.empty()) throw ScriptError("--prefs needs a FILE");
    } else if (arg == "--ads") {
      options.ads = value("scripted or house");
      if (options.ads != "scripted" && options.ads != "house") {
        throw ScriptError("--ads takes scripted or house, not '" + options.ads + "'");
      }
    } else if (arg == "-" || arg.empty() || arg[0] != '-') {
      if (haveScript) throw ScriptError("more than one script given");
      options.script = arg;
      haveScript = true;
    } else {
      throw ScriptError("unknown option " + arg);
    }
  }
  return options;
}

void Runner::help(std::ostream& out) {
  out << SimOptions::usage() << "\ncommands:\n";
  for (const Command& c : kCommands) out << "  " << c.usage << "\n";
}

int Runner::run(const SimOptions& options, std::ostream& out) {
  Output output(out);
  std::string text;
  std::vector<ScriptLine> lines;
  try {
    readScript(options.script, text);
    lines = checkedLines(text);
  } catch (const ScriptError& e) {
    output.line(e.line ? "ERROR line " + std::to_string(e.line) + ": " + e.what() : std::string("ERROR: ") + e.what());
    return kScriptError;
  }

  registerScenes();

  // Log lines print as they are written, from whichever thread writes them. Until the context
  // exists (opening the store may log) they are kept here.
  Context* context = nullptr;
  std::vector<std::string> early;
  std::mutex sinkMutex;
  platform::Log::get().setSink([&](const std::string& line) {
    output.line("log: " + line);
    std::lock_guard lock(sinkMutex);
    if (context) context->recordLog(line);
    else early.push_back(line);
  });

  std::unique_ptr<platform::PreferenceStore> store;
  if (options.prefsPath.empty()) {
    store = std::make_unique<platform::MemoryPreferenceStore>();
  } else {
    store = platform::SqlitePreferenceStore::open(options.prefsPath);
  }

  int status = kPassed;
  {
    platform::HeadlessWorld headless(*store);
    Context ctx(headless, output, options);
    {
      std::lock_guard lock(sinkMutex);
      for (const std::string& line : early) ctx.recordLog(line);
      context = &ctx;
    }

    auto report = [&](const char* kind, int line, const std::string& what) {
      output.line(std::string(kind) + " line " + std::to_string(line) + ": " + what);
    };
    try {
      commands::startAds(ctx);
      for (const ScriptLine& line : lines) {
        ctx.setLine(line.number);
        std::size_t consumed = 0;
        const Command* command = match(line.words, consumed);
        Arguments args(std::string(command->name), std::string(command->usage),
                       {line.words.begin() + static_cast<std::ptrdiff_t>(consumed), line.words.end()});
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
      commands::finishAds(ctx);
    } catch (const std::exception& e) {
      report("ERROR", ctx.line(), std::string("while finishing: ") + e.what());
      if (status == kPassed) status = kScriptError;
    }
    {
      std::lock_guard lock(sinkMutex);
      context = nullptr;
    }
  }
  platform::Log::get().setSink(nullptr);
  return status;
}

}  // namespace tracery::sim
