#pragma once
// Why a load or a show did not happen, as the failed-to-load and failed-to-show events report it.

#include <string>

namespace tracery::platform::ads {

enum class AdErrorCode {
  NoFill,          // the network had no advert for the request
  NotReady,        // show was asked of an advert that is not loaded
  AlreadyShowing,  // another full-screen advert is on screen
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

}  // namespace tracery::platform::ads
