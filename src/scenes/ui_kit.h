#pragma once
// Building blocks of the menu screens: sprites, text and buttons with a look and a label.

#include <string>

#include "platform/canvas.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tracery::platform {
class Component;
class GameObject;
class LineRenderer;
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
  const char* text;  // read while the button is made
  int fontSize;
  int order;      // the look's drawing order; the label draws just above it
  int textOrder;
};

// Creates object `name` under `parent` (a root when null) at local `position`.
platform::GameObject& addObject(platform::World& world, const char* name, platform::GameObject* parent = nullptr,
                                const platform::Vec3& position = {});
// Adds a sprite drawing `shape` in a box of `size`.
platform::SpriteRenderer& addSprite(platform::GameObject& object, const char* shape, const platform::Vec3& size,
                                    const platform::Color& color, int order);
// Creates object `name` at local `position` under `parent` (a root when null), drawing `shape`.
platform::GameObject& addSpriteObject(platform::World& world, const char* name, platform::GameObject* parent,
                                      const platform::Vec3& position, const char* shape, const platform::Vec3& size,
                                      const platform::Color& color, int order);
// Adds a line renderer `width` wide, drawn at `order`, both ends at `ends`.
platform::LineRenderer& addLine(platform::GameObject& object, float width, int order, const platform::Vec3& ends = {});
// The same in one colour from end to end: a rubber band, a trail, a glow.
platform::LineRenderer& addBand(platform::GameObject& object, float width, int order, const platform::Color& color,
                                const platform::Vec3& ends = {});
// Adds a text label.
platform::TextLabel& addText(platform::GameObject& object, const char* text, int fontSize, const platform::Color& color,
                             platform::TextAlign align, int order);
// Creates object `name` with a text label, at `position` under `parent` (a root when null).
platform::GameObject& addTextObject(platform::World& world, const char* name, platform::GameObject* parent,
                                    const platform::Vec3& position, const char* text, int fontSize,
                                    const platform::Color& color, platform::TextAlign align, int order);
// The text label of `object`, which must have one.
platform::TextLabel& textOf(platform::GameObject& object);
// The text label of a button's child "label".
platform::TextLabel& labelOf(platform::GameObject& button);
// Creates button `name`: a Button of the look's size, a sprite look and a child "label" with
// the look's text; the Button fires `handler` of `target` when both are given.
platform::GameObject& addButton(platform::World& world, const char* name, platform::GameObject* parent,
                                const ButtonLook& look, platform::Component* target = nullptr,
                                const char* handler = nullptr);
// Creates button `name` in the menus' plain look (the button colour, the label `name` in
// `fontSize`), at (x, y) on the UI depth under no parent; it fires `handler` of `target` when
// both are given. One call where a look filled in at each button costs a dozen stores.
platform::GameObject& addPlainButton(platform::World& world, const char* name, float x, float y,
                                     const platform::Vec3& size, int fontSize, platform::Component* target = nullptr,
                                     const char* handler = nullptr);
// Binds the Button of `button` to `handler` of `target`.
void bindButton(platform::GameObject& button, platform::Component& target, const char* handler);
// Points `ref` at `object`: one call where assigning a Ref made on the spot costs three.
template <class T>
[[gnu::noinline]] void link(platform::Ref<T>& ref, T& object) {
  ref = platform::Ref<T>(object);
}

}  // namespace tracery::ui
