#pragma once
// The level-select screen's row of page dots: the dot of the page in view is lit, and the arrow
// towards an end of the pages is dimmed there. The page in view is the one shown by whichever
// page object stands nearest the centre, so the lit dot moves halfway through a slide.

#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/sprite_renderer.h"
#include "progress/stage.h"

namespace tracery {

class PageIndicator final : public platform::ComponentOf<PageIndicator> {
 public:
  static constexpr std::string_view typeName = "PageIndicator";
  static void describe(platform::TypeBuilder<PageIndicator>& t);

  // Lights the right dot from the first frame on.
  void start() override { refresh(); }
  // Follows the pages as they slide.
  void update() override { refresh(); }

  // Lights the dot of the page in view (none when that page has no dot) and dims the arrow
  // that leads past the first or the last page.
  void refresh();
  // The page in view; -1 before either page object has been filled.
  int pageInView() const;

  platform::Ref<Stage> stage1;                              // scene
  platform::Ref<Stage> stage2;                              // scene
  std::vector<platform::Ref<platform::SpriteRenderer>> dots;  // scene: one per page, page 0 first
  platform::Color litColor{1, 1, 1, 1};
  platform::Color dimColor{1, 1, 1, 0.3f};
  platform::Ref<platform::SpriteRenderer> leftArrow;   // scene
  platform::Ref<platform::SpriteRenderer> rightArrow;  // scene
  platform::Color arrowColor{1, 1, 1, 1};
  platform::Color arrowDimColor{1, 1, 1, 0.35f};
};

}  // namespace tracery
