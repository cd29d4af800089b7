#pragma once
// The world as one line of JSON: the scene's name, every object of the loaded scene and of
// those marked to survive (path, active flag, world position, public fields of every
// component), and the preference store.

#include <string>

namespace tracery::platform {
class World;
}

namespace tracery::sim {

class WorldDump {
 public:
  // {"scene": NAME, "objects": [...], "prefs": {...}}
  static std::string json(platform::World& world);
  // `text` as a JSON string literal.
  static std::string quote(const std::string& text);
};

}  // namespace tracery::sim
