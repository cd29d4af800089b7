#pragma once
// The frame the player sees, as data: the world's scenes on the theme's background with the
// house network's adverts above them, for the world's screen: the frame fitted above a bottom
// banner's strip, the banner in that strip. Every backend and every screenshot records it the
// same way, then replays it into its own canvas (or skips a frame equal to the last).

namespace tracery::platform {
class DrawList;
class World;
namespace ads {
class HouseNetwork;
}
}  // namespace tracery::platform

namespace tracery {

class GameFrame {
 public:
  GameFrame() = delete;
  // Records the frame into `out`: the scenes, then the banner and any full-screen advert of
  // `network` (none when it is null), for the world's screen size.
  static void record(platform::World& world, const platform::ads::HouseNetwork* network, platform::DrawList& out);
  // The share of the screen's height the adverts of `network` keep free at the bottom for
  // their banner (0 without a network).
  static float reservedBottom(const platform::ads::HouseNetwork* network);
  // Records, instead of the game, the frame that asks to turn the phone upright.
  static void recordTurnUpright(platform::DrawList& out);
};

}  // namespace tracery
