#pragma once
// A store link: one address for Android, one for iPhone and iPad. Android opens urlAndroid;
// iOS opens urlIOS; every other platform (desktop, a browser that is not on an iPhone or
// iPad) opens urlAndroid, the store page that such a player can reach.

#include <string>
#include <string_view>

#include "platform/component.h"

namespace tracery {

class OpenUrlOnClickMultiplatform final : public platform::ComponentOf<OpenUrlOnClickMultiplatform> {
 public:
  static constexpr std::string_view typeName = "OpenUrlOnClickMultiplatform";
  static void describe(platform::TypeBuilder<OpenUrlOnClickMultiplatform>& t);

  // Bound to the button's click: chooses the platform's address into `url` and opens it.
  void OpenUrl();

  std::string urlAndroid;  // scene value
  std::string urlIOS;      // scene value

 private:
  std::string url;  // the address chosen at the last click; empty until then
};

}  // namespace tracery
