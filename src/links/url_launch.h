#pragma once
// The one way link components hand an address to the platform.

#include <string>

namespace tracery::platform {
class World;
}

namespace tracery {

// Asks `world`'s link opener to open `address`, as configured. Nothing is shown to the player;
// a platform without an opener, or one that refuses the address, is noted in the log.
void launchUrl(platform::World& world, const std::string& address);

}  // namespace tracery
