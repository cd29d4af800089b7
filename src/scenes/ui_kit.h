#pragma once
// Building blocks of the menu screens: sprites, text and buttons with a look and a label.

#include <string>

#include "platform/canvas.h"
#include "platform/math.h"

namespace tracery::platform {
class Component;
class GameObject;
class SpriteRenderer;
class TextLabel;
class World;
}  // namespace tracery::platform

namespace tracery::ui {

// A button: its rectangle, look and label. Positions are local to the parent (world units
// for a root).
struct ButtonLook {
  platform::Vec3 position;
  platform::Vec3 size;
  const char* shape;
  platform::Color color;
  std::string text;
  int fontSize;
  int order;      // the look's drawing order; the label draws just above it
  int textOrder;
};

// Adds a sprite drawing `shape` in a box of `size`.
platform::SpriteRenderer& addSprite(platform::GameObject& object, const char* shape, platform::Vec3 size,
                                    platform::Color color, int order);
// Adds a text label.
platform::TextLabel& addText(platform::GameObject& object, std::string text, int fontSize, platform::Color color,
                             platform::TextAlign align, int order);
// Creates object `name` with a text label, at `position` under `parent` (a root when null).
platform::GameObject& addTextObject(platform::World& world, const std::string& name, platform::GameObject* parent,
                                    platform::Vec3 position, std::string text, int fontSize, platform::Color color,
                                    platform::TextAlign align, int order);
// Creates button `name`: a Button of the look's size (not yet bound), a sprite look and a
// child "label" with the look's text.
platform::GameObject& addButton(platform::World& world, const std::string& name, platform::GameObject* parent,
                                const ButtonLook& look);
// The same, its Button firing `handler` of `target`.
platform::GameObject& addButton(platform::World& world, const std::string& name, platform::GameObject* parent,
                                const ButtonLook& look, platform::Component& target, const std::string& handler);
// Binds the Button of `button` to `handler` of `target`.
void bindButton(platform::GameObject& button, platform::Component& target, const std::string& handler);
// Finds object `name` anywhere in the scene, active or not; null when there is none.
platform::GameObject* findInScene(platform::World& world, const std::string& name);

}  // namespace tracery::ui
