/*
 * Builds menu objects in a world by layering small helpers: one creates and places an object,
 * others attach a sprite, line or text component, and the combined ones call both in turn. A plain
 * button goes through the general button builder, which puts the sprite on the button object and
 * the text on a child. Nothing is kept here between calls; the returned references let callers
 * adjust what was made.
 */
#include "scenes/ui_kit.h"

#include <string>

#include "platform/assert.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/theme.h"

namespace tracery::ui {

using platform::GameObject;

GameObject& addObject(platform::World& world, const char* name, GameObject* parent, const platform::Vec3& position) {
  GameObject& o = world.createObject(std::string(name), parent);
  o.transform().setLocalPosition(position);
  return o;
}

platform::SpriteRenderer& addSprite(GameObject& object, const char* shape, const platform::Vec3& size,
                                    const platform::Color& color, int order) {
  auto& s = object.addComponent<platform::SpriteRenderer>();
  s.shape = shape;
  s.size = size;
  s.color = color;
  s.sortingOrder = order;
  return s;
}

GameObject& addSpriteObject(platform::World& world, const char* name, GameObject* parent,
                            const platform::Vec3& position, const char* shape, const platform::Vec3& size,
                            const platform::Color& color, int order) {
  GameObject& o = addObject(world, name, parent, position);
  addSprite(o, shape, size, color, order);
  return o;
}

// The line has two points, 0 and 1, and starts with no length, so callers must move at least one
// end to stretch it. Colours are left untouched; addBand sets them.
platform::LineRenderer& addLine(GameObject& object, float width, int order, const platform::Vec3& ends) {
  auto& l = object.addComponent<platform::LineRenderer>();
  l.setPosition(0, ends);
  l.setPosition(1, ends);
  l.width = width;
  l.sortingOrder = order;
  return l;
}

platform::LineRenderer& addBand(GameObject& object, float width, int order, const platform::Color& color,
                                const platform::Vec3& ends) {
  auto& l = addLine(object, width, order, ends);
  l.startColor = l.endColor = color;
  return l;
}

platform::TextLabel& addText(GameObject& object, const char* text, int fontSize, const platform::Color& color,
                             platform::TextAlign align, int order) {
  auto& t = object.addComponent<platform::TextLabel>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  t.sortingOrder = order;
  return t;
}

GameObject& addTextObject(platform::World& world, const char* name, GameObject* parent, const platform::Vec3& position,
                          const char* text, int fontSize, const platform::Color& color, platform::TextAlign align,
                          int order) {
  GameObject& o = addObject(world, name, parent, position);
  addText(o, text, fontSize, color, align, order);
  return o;
}

// Precondition: the component must exist, because the pointer is dereferenced right after the
// assertion.
platform::TextLabel& textOf(GameObject& object) {
  auto* label = object.getComponent<platform::TextLabel>();
  TRACERY_ASSERT(label != nullptr, "the object has no text label");
  return *label;
}

// The lookup is by the literal name that addButton gives the text child, so the two strings must
// change together.
platform::TextLabel& labelOf(GameObject& button) {
  GameObject* label = button.findChild("label");
  TRACERY_ASSERT(label != nullptr, "the button has no label");
  return textOf(*label);
}

GameObject& addButton(platform::World& world, const char* name, GameObject* parent, const ButtonLook& look,
                      platform::Component* target, const char* handler) {
  GameObject& o = addObject(world, name, parent, look.position);
  o.addComponent<platform::Button>().size = look.size;
  addSprite(o, look.shape, look.size, look.color, look.order);
  // The empty position puts the label at the button's own origin, so it moves with the button. Its
  // colour comes from the theme, not from the look.
  addTextObject(world, "label", &o, {}, look.text, look.fontSize, theme::kButtonTextColor, platform::TextAlign::Center,
                look.textOrder);
  // With either one null the button is left unbound, and bindButton can be called on it later.
  if (target && handler) bindButton(o, *target, handler);
  return o;
}

GameObject& addPlainButton(platform::World& world, const char* name, float x, float y, const platform::Vec3& size,
                           int fontSize, platform::Component* target, const char* handler) {
  // The initialisers follow the field order of ButtonLook, so reordering its fields must be
  // matched here. The name serves twice: "Play" becomes both the object's name and its label text.
  return addButton(world, name, nullptr,
                   {{x, y, theme::kUiDepth},
                    size,
                    theme::kShapeButton,
                    theme::kButtonColor,
                    name,
                    fontSize,
                    theme::kOrderUi,
                    theme::kOrderUiText},
                   target, handler);
}

// An object without a Button is silently left alone, unlike textOf, which asserts.
void bindButton(GameObject& button, platform::Component& target, const char* handler) {
  if (auto* b = button.getComponent<platform::Button>()) b->bind(target, handler);
}

}  // namespace tracery::ui
