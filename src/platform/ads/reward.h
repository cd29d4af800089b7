#pragma once
// What a rewarded advert grants when the player has watched it through.

#include <string>

namespace tracery::platform::ads {

struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace tracery::platform::ads
