/*
 * Turns script words into a Target: an unquoted number starts a design position of two words, and
 * anything else is one word naming an object. A name without a slash is looked for at every depth,
 * a path only from the roots down, and the matches must then come down to a single object. Faults
 * are thrown as ScriptError without a line number, which the runner supplies.
 */
#include "app/sim/target_resolver.h"

#include "app/sim/script_error.h"
#include "app/sim/word_parser.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tracery::sim {

using platform::GameObject;

namespace {

// Goes on below a match, so nested objects that share the name are all collected. A destroyed
// object hides everything under it.
void collectNamed(GameObject& o, const std::string& name, std::vector<GameObject*>& out) {
  if (o.isDestroyed()) return;
  if (o.name() == name) out.push_back(&o);
  for (GameObject* child : o.children()) collectNamed(*child, name, out);
}

// names[depth] is compared with `o` itself, so the first name must be a root: A/B finds a B
// directly under a root A, not one deeper down. `names` must not be empty, which splitPath
// ensures.
void collectPath(GameObject& o, const std::vector<std::string>& names, std::size_t depth,
                 std::vector<GameObject*>& out) {
  if (o.isDestroyed() || o.name() != names[depth]) return;
  if (depth + 1 == names.size()) {
    out.push_back(&o);
    return;
  }
  for (GameObject* child : o.children()) collectPath(*child, names, depth + 1, out);
}

// For A/B the first pass takes A and sets `start` to 2, and the second takes B and returns. A
// leading, doubled or trailing slash leaves an empty name and throws.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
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
                      TargetResolver::pathOf(*chosen[0]));
  }
  return *chosen.front();
}

}  // namespace

// Quotes make a number a name: 12 starts a position, while "12" names an object.
bool TargetResolver::startsPosition(const std::vector<ScriptWord>& words, std::size_t at) {
  return at < words.size() && !words[at].quoted && WordParser::toNumber(words[at].text).has_value();
}

GameObject& TargetResolver::object(platform::World& world, const std::string& written) {
  std::vector<GameObject*> matches;
  if (written.find('/') == std::string::npos) {
    for (GameObject* root : world.roots()) collectNamed(*root, written, matches);
  } else {
    const std::vector<std::string> names = splitPath(written);
    for (GameObject* root : world.roots()) collectPath(*root, names, 0, matches);
  }
  return pick(matches, written);
}

Target TargetResolver::resolve(platform::World& world, const std::vector<ScriptWord>& words, std::size_t& at) {
  if (at >= words.size()) throw ScriptError("missing target");
  if (startsPosition(words, at)) {
    // startsPosition has parsed this same word, so `x` holds a value; `y` may be absent, quoted or
    // no number, and is checked below.
    const auto x = WordParser::toNumber(words[at].text);
    const auto y = at + 1 < words.size() && !words[at + 1].quoted ? WordParser::toNumber(words[at + 1].text)
                                                                   : std::nullopt;
    if (!y) throw ScriptError("bad target: a position needs two numbers X Y in design units");
    Target t;
    t.design = {static_cast<float>(*x), static_cast<float>(*y)};
    t.written = words[at].text + " " + words[at + 1].text;
    at += 2;
    return t;
  }
  Target t;
  t.written = words[at].text;
  t.object = &object(world, t.written);
  // Moves on only after the lookup has succeeded; a name or path takes one word, a position two.
  ++at;
  return t;
}

// Puts each parent's name in front while walking up, so the result starts at a root, as
// collectPath expects.
std::string TargetResolver::pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace tracery::sim
