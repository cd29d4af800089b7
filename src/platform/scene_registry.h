#pragma once
// SceneRegistry: the builders of scenes by name and of packaged templates by name, filled
// once at start-up (scenes/ registers the game's) and read by the world when it loads them.

#include <string>
#include <vector>

namespace tracery::platform {

class GameObject;
class World;

// Builders of scenes by name and of packaged templates by name.
class SceneRegistry {
 public:
  using Builder = void (*)(World&);
  using ResourceBuilder = GameObject& (*)(World&);
  // Registers (or replaces) the builder of scene `name`.
  static void addScene(const std::string& name, Builder builder);
  // The builder of scene `name`, or null.
  static const Builder* scene(const std::string& name);
  // The names of every registered scene, sorted.
  static std::vector<std::string> sceneNames();
  // Registers (or replaces) the builder of packaged template `name`.
  static void addResource(const std::string& name, ResourceBuilder builder);
  // The builder of template `name`, or null.
  static const ResourceBuilder* resource(const std::string& name);
};

}  // namespace tracery::platform
