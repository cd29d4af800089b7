#pragma once
// A link button's action: opens one configured web address.

#include <string>
#include <string_view>

#include "platform/component.h"

namespace tracery {

class OpenUrlOnClick final : public platform::ComponentOf<OpenUrlOnClick> {
 public:
  static constexpr std::string_view typeName = "OpenUrlOnClick";
  static void describe(platform::TypeBuilder<OpenUrlOnClick>& t);

  // Bound to the button's click: hands `url` to the platform's link opener.
  void OpenUrl();

  std::string url;  // scene value
};

}  // namespace tracery
