#include "platform/scene_registry.h"

#include <map>
#include <utility>

namespace tracery::platform {

namespace {

std::map<std::string, SceneRegistry::Builder>& scenes() {
  static std::map<std::string, SceneRegistry::Builder> s;
  return s;
}
std::map<std::string, SceneRegistry::ResourceBuilder>& resourceBuilders() {
  static std::map<std::string, SceneRegistry::ResourceBuilder> r;
  return r;
}

}  // namespace

void SceneRegistry::addScene(const std::string& name, Builder builder) { scenes()[name] = std::move(builder); }
const SceneRegistry::Builder* SceneRegistry::scene(const std::string& name) {
  auto it = scenes().find(name);
  return it == scenes().end() ? nullptr : &it->second;
}
std::vector<std::string> SceneRegistry::sceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : scenes()) names.push_back(name);
  return names;
}

void SceneRegistry::addResource(const std::string& name, ResourceBuilder builder) {
  resourceBuilders()[name] = std::move(builder);
}
const SceneRegistry::ResourceBuilder* SceneRegistry::resource(const std::string& name) {
  auto it = resourceBuilders().find(name);
  return it == resourceBuilders().end() ? nullptr : &it->second;
}

}  // namespace tracery::platform
