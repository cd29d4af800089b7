#pragma once
// What the network reports when initialisation completes.

#include <string>

namespace tracery::platform::ads {

struct InitializationStatus {
  std::string network;  // which network answered ("house", "scripted", ...)
  bool ready = true;
};

}  // namespace tracery::platform::ads
