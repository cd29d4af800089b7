#include "platform/scene_registry.h"

#include <algorithm>

#include "platform/assert.h"

namespace tracery::platform {

namespace {

// One name's builders: a scene, a packaged template, or both. A handful are registered, so a
// fixed table searched in order serves both kinds with one piece of code, and a builder's
// address stays put while more are registered.
struct Entry {
  std::string name;
  SceneRegistry::Builder scene = nullptr;
  SceneRegistry::ResourceBuilder resource = nullptr;
};
constexpr std::size_t kCapacity = 64;

struct Table {
  Entry entries[kCapacity];
  std::size_t count = 0;
};
Table& table() {
  static Table t;
  return t;
}

// The entry of `name`, or null.
Entry* find(const std::string& name) {
  Table& t = table();
  for (std::size_t i = 0; i < t.count; ++i) {
    if (t.entries[i].name == name) return &t.entries[i];
  }
  return nullptr;
}

// The entry of `name`, added when there is none.
Entry& entryOf(const std::string& name) {
  if (Entry* e = find(name)) return *e;
  Table& t = table();
  TRACERY_ASSERT(t.count < kCapacity, "SceneRegistry: too many scenes and templates registered");
  Entry& e = t.entries[t.count++];
  e.name = name;
  return e;
}

}  // namespace

void SceneRegistry::addScene(const std::string& name, Builder builder) { entryOf(name).scene = builder; }
const SceneRegistry::Builder* SceneRegistry::scene(const std::string& name) {
  const Entry* e = find(name);
  return e && e->scene ? &e->scene : nullptr;
}
std::vector<std::string> SceneRegistry::sceneNames() {
  std::vector<std::string> names;
  const Table& t = table();
  for (std::size_t i = 0; i < t.count; ++i) {
    if (t.entries[i].scene) names.push_back(t.entries[i].name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void SceneRegistry::addResource(const std::string& name, ResourceBuilder builder) { entryOf(name).resource = builder; }
const SceneRegistry::ResourceBuilder* SceneRegistry::resource(const std::string& name) {
  const Entry* e = find(name);
  return e && e->resource ? &e->resource : nullptr;
}

}  // namespace tracery::platform
