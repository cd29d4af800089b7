#pragma once
// The three advert formats, and their names as tests, scripts and records spell them.

#include <optional>
#include <string_view>

namespace tracery::platform::ads {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The format's lower-case name: "banner", "interstitial" or "rewarded".
std::string_view adFormatName(AdFormat format);
// The format named `name` (exact, lower case); empty for any other text.
std::optional<AdFormat> parseAdFormat(std::string_view name);

}  // namespace tracery::platform::ads
