#pragma once
// The game's emblem: a small traced figure (three points, two lines done and one to go, the
// tracer's tip on its way). Drawn with the canvas primitives, so the page icons, the house
// adverts and anything else that shows it come from the same vector drawing.

#include "platform/canvas.h"

namespace tracery::platform {

// Draws the emblem centred on `centre`, `size` world units across (its height is 0.9 of it).
void drawEmblem(Canvas& canvas, Vec2 centre, float size);

}  // namespace tracery::platform
