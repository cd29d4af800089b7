#pragma once
// The game's vector art: every shape name the scenes' sprites use and the board's line
// style, registered with the shape library and drawn with the canvas primitives only.

#include <string>
#include <vector>

#include "platform/math.h"

namespace tracery::platform {
class Canvas;
}

namespace tracery {

// Registers every shape and line style of the scenes (idempotent; registerScenes calls it).
void registerShapes();

// Draws the game's emblem (a small figure traced in the three line states) in a square box of
// `size` world units centred on `centre`: the main menu's and the adverts' picture.
void drawEmblem(platform::Canvas& canvas, platform::Vec2 centre, float size);

// Draws the game's icon, a whole picture (begin to end): the emblem on the background,
// filling the middle two thirds of a square surface (inside the safe zone of maskable icons),
// when the canvas shows `across` world units from one edge of that square to the other,
// centred on the world's origin. The page icons and the desktop's icons are drawn by it.
void drawAppIcon(platform::Canvas& canvas, float across);

// The shape names registerShapes provides, for tests that check every sprite has its art.
const std::vector<std::string>& shapeNames();

}  // namespace tracery
