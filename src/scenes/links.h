#pragma once
// The web addresses the link buttons open, in one place. The domain is the game's own
// placeholder (the reserved .example top-level domain, so no stranger's site can answer);
// release builds put the published addresses here.

namespace tracery::links {

// The privacy notice (main menu, "Privacy").
inline constexpr const char* kPrivacyNotice = "https://tracery.example/privacy";
// The store page on Google Play (main menu, "Rate", on Android and where there is no better
// store to send the player to).
inline constexpr const char* kStorePageAndroid = "https://play.google.com/store/apps/details?id=example.tracery";
// The store page on the App Store (main menu, "Rate", on an iPhone or iPad).
inline constexpr const char* kStorePageIOS = "https://apps.apple.com/app/tracery/id0000000000";

}  // namespace tracery::links
