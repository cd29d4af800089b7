#include "scenes/game_frame.h"

#include "platform/ads/house_network.h"
#include "platform/draw_list.h"
#include "platform/frame_fit.h"
#include "platform/world.h"
#include "scenes/ad_overlay_view.h"
#include "scenes/theme.h"

namespace tracery {

float GameFrame::reservedBottom(const platform::ads::HouseNetwork* network) {
  return network ? AdOverlayView::reservedBottom(network->banner()) : 0.0f;
}

void GameFrame::record(platform::World& world, const platform::ads::HouseNetwork* network, platform::DrawList& out) {
  const float reserved = reservedBottom(network);
  out.reserveBottom(reserved);
  platform::drawWorld(world, out, theme::kBackground);
  if (!network) return;
  // The banner lies below the frame: the overlays draw over the whole screen.
  out.setClipToFrame(false);
  AdOverlayView::draw(out, network->overlay(), network->banner(), platform::fitFrame(world.screenSize(), reserved));
}

void GameFrame::recordTurnUpright(platform::DrawList& out) {
  out.reserveBottom(0);
  out.begin(theme::kBackground);
  // A phone on its side with an arrow turning it upright, and the words under it.
  const platform::Vec2 phone[4]{{-0.55f, 0.95f}, {0.55f, 0.95f}, {0.55f, 0.35f}, {-0.55f, 0.35f}};
  for (int i = 0; i < 4; ++i) out.line(phone[i], phone[(i + 1) % 4], 0.06f, theme::kLabelColor, theme::kLabelColor);
  out.disc({0.42f, 0.65f}, 0.04f, theme::kLabelColor);
  out.ring({0, 0.65f}, 0.85f, 0.05f, theme::kTickColor);
  out.boldText("Turn your phone upright", {0, -0.55f}, 0.3f, theme::kTitleColor, platform::TextAlign::Center);
  out.text("Tracery plays in portrait", {0, -1.0f}, 0.2f, theme::kMutedTextColor, platform::TextAlign::Center);
  out.end();
}

}  // namespace tracery
