#pragma once
// Where a banner stands on the screen: centred horizontally at the top or the bottom edge.

namespace tracery::platform::ads {

enum class AdPosition { Top, Bottom };

}  // namespace tracery::platform::ads
