#pragma once
// Resolves a script's TARGET: the name of an object, a path of names from a root object
// ("stage1/Level3"), or two numbers X Y, a position in design units (x from the frame's left
// edge, y down from its top edge). Names are looked up among active objects first; when no
// active object matches, among inactive ones (so that a script can read or check an object
// that is switched off). A name or path that matches several objects at that stage is an error.

#include <cstddef>
#include <string>
#include <vector>

#include "app/sim/script_word.h"
#include "platform/math.h"

namespace tracery::platform {
class GameObject;
class World;
}  // namespace tracery::platform

namespace tracery::sim {

struct Target {
  platform::GameObject* object = nullptr;  // null for a design position
  platform::Vec2 design{};                 // the position, when object is null
  std::string written;                     // the target as the script wrote it
};

class TargetResolver {
 public:
  // Resolves the target starting at words[at] and advances `at` past it (one word, or two for
  // X Y); throws ScriptError when it is missing, ambiguous or names nothing.
  static Target resolve(platform::World& world, const std::vector<ScriptWord>& words, std::size_t& at);
  // Whether words[at] starts a design position (an unquoted number).
  static bool startsPosition(const std::vector<ScriptWord>& words, std::size_t at);
  // The object named or pathed `written`; throws ScriptError as resolve does.
  static platform::GameObject& object(platform::World& world, const std::string& written);
  // The object's path of names from its root ("stage1/Level3").
  static std::string pathOf(const platform::GameObject& object);
};

}  // namespace tracery::sim
