#pragma once
// Which family of operating system the game runs on. Fixed at build time for native builds;
// a browser build starts as Web and its backend may report a finer answer (an iPhone or iPad
// user agent) once it has looked.

namespace tracery::platform {

enum class OsFamily { Android, IOS, Desktop, Web };

class PlatformInfo {
 public:
  PlatformInfo() = delete;

  // The family in force: the build's own unless a backend or a test has set another.
  static OsFamily osFamily();
  // Overrides the family (the web backend, after reading the user agent; tests). Safe from
  // any thread.
  static void setOsFamily(OsFamily family);
  // The family this program was built for.
  static OsFamily builtFor();
  // A short name for logs and dumps: "Android", "iOS", "Desktop", "Web".
  static const char* name(OsFamily family);
};

}  // namespace tracery::platform
