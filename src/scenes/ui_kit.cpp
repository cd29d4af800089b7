#include "scenes/ui_kit.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/theme.h"

namespace tracery::ui {

using platform::GameObject;

platform::SpriteRenderer& addSprite(GameObject& object, const char* shape, platform::Vec3 size, platform::Color color,
                                    int order) {
  auto& s = object.addComponent<platform::SpriteRenderer>();
  s.shape = shape;
  s.size = size;
  s.color = color;
  s.sortingOrder = order;
  return s;
}

platform::TextLabel& addText(GameObject& object, std::string text, int fontSize, platform::Color color,
                             platform::TextAlign align, int order) {
  auto& t = object.addComponent<platform::TextLabel>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  t.sortingOrder = order;
  return t;
}

GameObject& addTextObject(platform::World& world, const std::string& name, GameObject* parent, platform::Vec3 position,
                          std::string text, int fontSize, platform::Color color, platform::TextAlign align, int order) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(position);
  addText(o, std::move(text), fontSize, color, align, order);
  return o;
}

GameObject& addButton(platform::World& world, const std::string& name, GameObject* parent, const ButtonLook& look) {
  GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(look.position);
  o.addComponent<platform::Button>().size = look.size;
  addSprite(o, look.shape, look.size, look.color, look.order);
  addTextObject(world, "label", &o, {}, look.text, look.fontSize, theme::kButtonTextColor, platform::TextAlign::Center,
                look.textOrder);
  return o;
}

GameObject& addButton(platform::World& world, const std::string& name, GameObject* parent, const ButtonLook& look,
                      platform::Component& target, const std::string& handler) {
  GameObject& o = addButton(world, name, parent, look);
  bindButton(o, target, handler);
  return o;
}

void bindButton(GameObject& button, platform::Component& target, const std::string& handler) {
  if (auto* b = button.getComponent<platform::Button>()) b->bind(target, handler);
}

namespace {

GameObject* findBelow(GameObject& object, const std::string& name) {
  if (object.isDestroyed()) return nullptr;
  if (object.name() == name) return &object;
  for (GameObject* child : object.children()) {
    if (GameObject* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* findInScene(platform::World& world, const std::string& name) {
  for (GameObject* root : world.roots()) {
    if (root->survivesSceneLoad()) continue;
    if (GameObject* found = findBelow(*root, name)) return found;
  }
  return nullptr;
}

}  // namespace tracery::ui
