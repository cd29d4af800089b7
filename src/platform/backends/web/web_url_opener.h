#pragma once
// Links in the browser: a new browsing context with no way back to the game's page
// (window.open with "noopener,noreferrer"). Only http and https addresses are opened, so an
// address can never run script (a "javascript:" link) in the game's origin.

#include "platform/url_opener.h"

namespace tracery::platform {

class WebUrlOpener final : public UrlOpener {
 public:
  // Opens `address` in a new tab; false for an address that is not http(s) or not a URL.
  bool open(const std::string& address) override;
};

}  // namespace tracery::platform
