/*
 * Colours the page dots and the two arrows to match the page in view. refresh relies on
 * pageInView, which goes by where the two page objects stand rather than by the stored page, so
 * during a slide the dots change about halfway.
 */
#include "progress/page_indicator.h"

#include <cmath>
#include <cstddef>

#include "platform/game_object.h"

namespace tracery {

void PageIndicator::describe(platform::TypeBuilder<PageIndicator>& t) {
  t.field("stage1", &PageIndicator::stage1)
      .field("stage2", &PageIndicator::stage2)
      .field("dots", &PageIndicator::dots)
      .field("litColor", &PageIndicator::litColor)
      .field("dimColor", &PageIndicator::dimColor)
      .field("leftArrow", &PageIndicator::leftArrow)
      .field("rightArrow", &PageIndicator::rightArrow)
      .field("arrowColor", &PageIndicator::arrowColor)
      .field("arrowDimColor", &PageIndicator::arrowDimColor)
      .op("refresh", &PageIndicator::refresh).op("pageInView", &PageIndicator::pageInView);
}

int PageIndicator::pageInView() const {
  Stage* best = nullptr;
  float bestDistance = 0;
  for (Stage* s : {stage1.get(), stage2.get()}) {
    if (!s || !s->hasPage()) continue;
    const float distance = std::fabs(s->transform().localPosition().x);
    // The strict comparison lets stage1 keep a tie. With pages at x = -200 and 150, the second is
    // nearer the centre and wins.
    if (!best || distance < bestDistance) {
      best = s;
      bestDistance = distance;
    }
  }
  return best ? best->shownPage() : -1;
}

void PageIndicator::refresh() {
  const int page = pageInView();
  for (std::size_t i = 0; i < dots.size(); ++i) {
    // A page of -1, when neither object has a page, matches no dot and leaves them all dim.
    if (platform::SpriteRenderer* dot = dots[i].get()) dot->color = int(i) == page ? litColor : dimColor;
  }
  // Six dots make 5 the last page; a dot whose reference is empty still counts.
  const int last = static_cast<int>(dots.size()) - 1;
  if (platform::SpriteRenderer* left = leftArrow.get()) left->color = page == 0 ? arrowDimColor : arrowColor;
  if (platform::SpriteRenderer* right = rightArrow.get()) right->color = page == last ? arrowDimColor : arrowColor;
}

}  // namespace tracery
