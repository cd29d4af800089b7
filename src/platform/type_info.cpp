#include "platform/type_info.h"

#include <charconv>
#include <cstdio>

namespace tracery::platform {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void TypeInfo::registerType(const TypeInfo* info) { registry()[info->name] = info; }

const TypeInfo* TypeInfo::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

const std::map<std::string, const TypeInfo*, std::less<>>& TypeInfo::all() { return registry(); }

}  // namespace tracery::platform
