#pragma once
// Opens a web address in the application that handles such addresses.

#include <string>

namespace tracery::platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands `address` to the platform; false when the platform refused it.
  virtual bool open(const std::string& address) = 0;
};

}  // namespace tracery::platform
