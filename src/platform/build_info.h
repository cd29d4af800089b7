#pragma once
// Which build of the game this is, for the player to see and quote (the Settings screen's
// small print): natively the project's version ("version 1.0.0"); in the browser, the staged
// site's build id, which the web backend reads from the page at start ("build 3f2a1c").

#include <string>

namespace tracery::platform {

class BuildInfo {
 public:
  BuildInfo() = delete;

  // The build's label as the player sees it.
  static std::string label();
  // Names the build by `id` (a site's build id: the label shows its first six characters);
  // an empty id restores the native label. Main thread, before the first scene.
  static void setBuildId(const std::string& id);
};

}  // namespace tracery::platform
