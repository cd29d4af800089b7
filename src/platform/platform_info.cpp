/*
 * Keeps the operating system family in one process-wide atomic that starts at the compile-time
 * choice; an override changes what osFamily returns but not builtFor.
 */
#include "platform/platform_info.h"

#include <atomic>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace tracery::platform {

namespace {

constexpr OsFamily kBuiltFor =
#if defined(__ANDROID__)
    OsFamily::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    OsFamily::IOS;
#elif defined(__EMSCRIPTEN__)
    OsFamily::Web;
#else
    OsFamily::Desktop;
#endif

std::atomic<OsFamily>& current() {
  static std::atomic<OsFamily> family{kBuiltFor};
  return family;
}

}  // namespace

// Relaxed order is enough because the value stands alone and no other data is published through
// it.
OsFamily PlatformInfo::osFamily() { return current().load(std::memory_order_relaxed); }

void PlatformInfo::setOsFamily(OsFamily family) { current().store(family, std::memory_order_relaxed); }

OsFamily PlatformInfo::builtFor() { return kBuiltFor; }

const char* PlatformInfo::name(OsFamily family) {
  switch (family) {
    case OsFamily::Android: return "Android";
    case OsFamily::IOS: return "iOS";
    case OsFamily::Desktop: return "Desktop";
    case OsFamily::Web: return "Web";
  }
  // Reached only by a value outside the enumerators, which a cast can produce.
  return "Desktop";
}

}  // namespace tracery::platform
