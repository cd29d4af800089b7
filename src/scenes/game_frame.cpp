#include "scenes/game_frame.h"

#include "platform/ads/house_network.h"
#include "platform/draw_list.h"
#include "scenes/ad_overlay_view.h"
#include "scenes/theme.h"

namespace tracery {

void GameFrame::record(platform::World& world, const platform::ads::HouseNetwork* network, platform::DrawList& out) {
  platform::drawWorld(world, out, theme::kBackground);
  if (network) AdOverlayView::draw(out, network->overlay(), network->banner());
}

}  // namespace tracery
