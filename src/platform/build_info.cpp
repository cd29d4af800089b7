#include "platform/build_info.h"

#ifndef TRACERY_VERSION
#error "TRACERY_VERSION must be defined by the build"
#endif

namespace tracery::platform {

namespace {

// The length of the id the label shows: enough to tell builds apart.
constexpr std::size_t kShownId = 6;

std::string& buildId() {
  static std::string id;
  return id;
}

}  // namespace

std::string BuildInfo::label() {
  const std::string& id = buildId();
  return id.empty() ? std::string("version ") + TRACERY_VERSION : "build " + id.substr(0, kShownId);
}

void BuildInfo::setBuildId(const std::string& id) { buildId() = id; }

}  // namespace tracery::platform
