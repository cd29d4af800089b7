/*
 * Format names are spelt only in the switch, and parsing searches them, so both directions agree.
 */
#include "platform/ads/ad_types.h"

namespace tracery::platform::ads {

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "unknown";
}

std::optional<AdFormat> parseAdFormat(std::string_view name) {
  // A new format must join this list too, or its name would parse as empty.
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    if (adFormatName(format) == name) return format;
  }
  return std::nullopt;
}

}  // namespace tracery::platform::ads
