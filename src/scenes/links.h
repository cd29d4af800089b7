#pragma once
// The web addresses the link buttons open, in one place. They are build settings (the CMake
// cache variables TRACERY_LINK_PRIVACY, TRACERY_LINK_RATE_ANDROID and TRACERY_LINK_RATE_IOS),
// whose defaults are the game's placeholders on the reserved .example domain.

namespace tracery::links {

// The privacy notice (main menu, "Privacy").
extern const char* const kPrivacyNotice;
// The store page on Google Play (main menu, "Rate", on Android and where there is no better
// store to send the player to).
extern const char* const kStorePageAndroid;
// The store page on the App Store (main menu, "Rate", on an iPhone or iPad).
extern const char* const kStorePageIOS;

}  // namespace tracery::links
