#pragma once
// A horizontal swipe over the level-select pages acts as the arrows do: a swipe to the left
// brings the next page, to the right the previous one, by the arrows' own handlers (so the
// click, the lock and the end pages work as theirs). A swipe is a press that begins over the
// pages and lifts far enough away, mostly sideways; whatever it began on is not clicked (the
// pages' buttons refuse a press that travels).

#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "progress/level_select_menu_buttons.h"

namespace tracery {

class PageSwipe final : public platform::ComponentOf<PageSwipe> {
 public:
  static constexpr std::string_view typeName = "PageSwipe";
  static void describe(platform::TypeBuilder<PageSwipe>& t);

  // The least sideways travel of a swipe, in world units (60 design units).
  static constexpr float kMinTravel = 0.6f;
  // A press that travels further than this (20 design units) is no tap: no button takes it.
  static constexpr float kTapTravel = 0.2f;

  // Presses before the screen opened are none of its swipes.
  void start() override;
  // Watches the pointer: a press that begins over the pages and lifts as a swipe turns a page.
  void update() override;

  // Whether a press from `from` lifting at `to` (world units) is a swipe, and which way:
  // -1 to the left (the next page), +1 to the right (the previous one), 0 for none.
  static int swipeOf(platform::Vec2 from, platform::Vec2 to);

  platform::Ref<LevelSelectMenuButtons> controller;  // scene: whose arrows a swipe presses
  platform::Vec3 areaSize{4.8f, 5.2f, 0};           // scene: the pages' area, centred on this object

 private:
  long seenPresses = 0, seenReleases = 0;
  bool tracking = false;  // the press under way began over the pages
  platform::Vec2 from{};
};

}  // namespace tracery
