#pragma once
// Link opening for tests and scripted runs: records the addresses.

#include <functional>
#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace tracery::platform {

class HeadlessUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& address) override {
    opened.push_back(address);
    if (onOpen) onOpen(address);
    return true;
  }
  std::vector<std::string> opened;
  std::function<void(const std::string&)> onOpen;
};

}  // namespace tracery::platform
