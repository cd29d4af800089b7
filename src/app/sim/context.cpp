/*
 * Connects the headless world to the script's commands. The constructor hooks the world's
 * callbacks, so scene loads, links and sounds are printed as they occur while frames() runs;
 * effects, log lines and advert lines are also kept until a command takes them. Target words are
 * resolved to objects or design positions by searching the world's trees from their roots. The log
 * and the adverts each have their own mutex because other threads add to them, while the effects
 * and the scene-load count have none.
 */
#include "app/sim/context.h"

#include "platform/ads/scripted_network.h"
#include "platform/game_object.h"
#include "platform/world.h"
#if TRACERY_SIM_SHOTS
#include "platform/backends/sdl/offscreen.h"
#endif

namespace tracery::sim {

using platform::GameObject;

// The lock covers both the text and its newline, so lines from different threads can't mix.
void Output::line(const std::string& text) {
  std::lock_guard lock(mutex_);
  out_ << text << '\n';
  out_.flush();
}

Context::Context(platform::HeadlessWorld& world, Output& output, const SimOptions& options)
    : world_(world), output_(output), options_(options) {
  world_.world().onSceneLoaded = [this](const std::string& name) {
    ++sceneLoads_;
    print("scene: " + name);
  };
  world_.urls().onOpen = [this](const std::string& address) { print("url: " + address); };
  world_.figureLinks().onShare = [this](const std::string& code) {
    print("shared: " + code);
    return true;
  };
  world_.audio().onEvent = [this](const platform::HeadlessAudioDevice::Event& e) {
    using Kind = platform::HeadlessAudioDevice::Event::Kind;
    // For effects only starts are recorded; their stops are dropped.
    if (e.clip != kMusicClip) {
      if (e.kind == Kind::Play) {
        effects_.push_back(e.clip);
        print("sound: " + e.clip);
      }
      return;
    }
    // The music's state changes with its first voice starting and its last one stopping.
    const int sounding = world_.audio().sounding(kMusicClip);
    if (e.kind == Kind::Play && sounding == 1) print("music: playing");
    if (e.kind == Kind::Stop && sounding == 0) print("music: stopped");
  };
}

// The callbacks capture `this` and the world is only referenced, not owned, so they are cleared
// before this object goes away.
Context::~Context() {
  world_.audio().onEvent = nullptr;
  world_.urls().onOpen = nullptr;
  world_.figureLinks().onShare = nullptr;
  world_.world().onSceneLoaded = nullptr;
}

void Context::frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The count is compared frame by frame, so after frames(3) the flag tells only whether the
    // third frame loaded a scene. With n of 0 or less, no frame runs and the flag keeps its value.
    const long loadsBefore = sceneLoads_;
    // The scripted network's clock runs with game time: its timed events (the ads manager's
    // retries) come at the frame a frontend's network would bring them, before the world's.
    if (scriptedAds) scriptedAds->advance(platform::HeadlessWorld::kFrame);
    world_.frames(1);
    lastFrameLoadedScene_ = sceneLoads_ != loadsBefore;
  }
}

void Context::error(const std::string& reason) { throw ScriptError(reason); }
void Context::fail(const std::string& what) { throw ExpectFailure(what); }

// ---------------------------------------------------------------- targets

namespace {

// Searches depth first and goes on below a match, so nested objects of the same name are all
// collected. A destroyed object hides its whole subtree.
void collectNamed(GameObject& o, const std::string& name, std::vector<GameObject*>& out) {
  if (o.isDestroyed()) return;
  if (o.name() == name) out.push_back(&o);
  for (GameObject* child : o.children()) collectNamed(*child, name, out);
}

// Matches one name per level, starting at the root given. Siblings sharing a name are all
// followed, so even a full path can yield several matches. `names` must not be empty.
void collectPath(GameObject& o, const std::vector<std::string>& names, std::size_t depth,
                 std::vector<GameObject*>& out) {
  if (o.isDestroyed() || o.name() != names[depth]) return;
  if (depth + 1 == names.size()) {
    out.push_back(&o);
    return;
  }
  for (GameObject* child : o.children()) collectPath(*child, names, depth + 1, out);
}

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    // For "stage1/Level3" the first pass takes "stage1" and sets start to 7, and the second takes
    // the rest and returns. A leading, trailing or doubled slash gives an empty name and throws.
    names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (names.back().empty()) throw ScriptError("bad target '" + path + "': empty name in the path");
    if (slash == std::string::npos) return names;
    start = slash + 1;
  }
}

// Active matches win; inactive ones count only when no active object matches.
GameObject& pick(const std::vector<GameObject*>& matches, const std::string& written) {
  std::vector<GameObject*> active, inactive;
  for (GameObject* g : matches) (g->activeInHierarchy() ? active : inactive).push_back(g);
  const std::vector<GameObject*>& chosen = active.empty() ? inactive : active;
  if (chosen.empty()) throw ScriptError("bad target '" + written + "': no such object");
  if (chosen.size() > 1) {
    throw ScriptError("bad target '" + written + "': matches " + std::to_string(chosen.size()) + " " +
                      (active.empty() ? "inactive" : "active") + " objects; give a path such as " +
                      Context::pathOf(*chosen[0]));
  }
  return *chosen.front();
}

// An unquoted number begins a position, so an object named "7" has to be written in quotes.
bool startsPosition(const std::vector<ScriptWord>& words, std::size_t at) {
  return at < words.size() && !words[at].quoted && Tokenizer::toNumber(words[at].text).has_value();
}

}  // namespace

GameObject& Context::object(const std::string& written) {
  std::vector<GameObject*> matches;
  if (written.find('/') == std::string::npos) {
    for (GameObject* root : world().roots()) collectNamed(*root, written, matches);
  } else {
    const std::vector<std::string> names = splitPath(written);
    for (GameObject* root : world().roots()) collectPath(*root, names, 0, matches);
  }
  return pick(matches, written);
}

// `at` moves only on success: by two words for a position, by one for an object.
Target Context::target(const Arguments& args, std::size_t& at) {
  const std::vector<ScriptWord>& words = args.words();
  if (at >= words.size()) throw ScriptError("missing target");
  Target t;
  if (startsPosition(words, at)) {
    const auto x = Tokenizer::toNumber(words[at].text);
    const auto y = at + 1 < words.size() && !words[at + 1].quoted ? Tokenizer::toNumber(words[at + 1].text)
                                                                   : std::nullopt;
    if (!y) throw ScriptError("bad target: a position needs two numbers X Y in design units");
    t.design = {static_cast<float>(*x), static_cast<float>(*y)};
    t.written = words[at].text + " " + words[at + 1].text;
    at += 2;
    return t;
  }
  t.written = words[at].text;
  t.object = &object(t.written);
  ++at;
  return t;
}

GameObject& Context::targetObject(const Arguments& args, std::size_t& at) {
  Target t = target(args, at);
  if (!t.object) error("bad target '" + t.written + "': " + args.command() + " needs an object, not a position");
  return *t.object;
}

platform::Vec2 Context::screenOf(const Target& target) {
  // The object's position is read at this moment, so a target resolved before some frames still
  // gives where the object stands now.
  if (target.object) return world_.worldToScreen(target.object->transform().position());
  return platform::HeadlessWorld::designToScreen(target.design.x, target.design.y);
}

std::string Context::pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// ---------------------------------------------------------------- sound

std::vector<std::string> Context::takeEffects() { return std::exchange(effects_, {}); }

bool Context::musicPlaying() const { return world_.audio().sounding(kMusicClip) > 0; }

// ---------------------------------------------------------------- the log

void Context::recordLog(const std::string& line) {
  std::lock_guard lock(logMutex_);
  log_.push_back(line);
}

std::optional<std::string> Context::takeLog(const std::function<bool(const std::string&)>& match) {
  std::lock_guard lock(logMutex_);
  for (std::size_t i = logRead_; i < log_.size(); ++i) {
    if (match(log_[i])) {
      logRead_ = i + 1;
      return log_[i];
    }
  }
  return std::nullopt;
}

std::vector<std::string> Context::unreadLog() const {
  std::lock_guard lock(logMutex_);
  return {log_.begin() + static_cast<std::ptrdiff_t>(logRead_), log_.end()};
}

// ---------------------------------------------------------------- adverts

void Context::noteAd(const std::string& line) {
  std::lock_guard lock(adsMutex_);
  if (!adsOpen_) return;
  // Printing happens while adsMutex_ is held, so once closeAds returns no advert line is still on
  // its way to the output.
  print("ad: " + line);
  adLines_.push_back(line);
}

// Closing the adverts does not clear the kept lines, so those noted earlier can still be taken.
std::vector<std::string> Context::takeAds() {
  std::lock_guard lock(adsMutex_);
  return std::exchange(adLines_, {});
}

void Context::closeAds() {
  std::lock_guard lock(adsMutex_);
  adsOpen_ = false;
}

}  // namespace tracery::sim
