/*
 * Fills the three link constants from build macros, and stops the build with a clear message when
 * one of them is undefined.
 */
#include "scenes/links.h"

#if !defined(TRACERY_LINK_PRIVACY) || !defined(TRACERY_LINK_RATE_ANDROID) || !defined(TRACERY_LINK_RATE_IOS)
#error "the link addresses (TRACERY_LINK_*) must be defined by the build"
#endif

namespace tracery::links {

const char* const kPrivacyNotice = TRACERY_LINK_PRIVACY;
const char* const kStorePageAndroid = TRACERY_LINK_RATE_ANDROID;
const char* const kStorePageIOS = TRACERY_LINK_RATE_IOS;

}  // namespace tracery::links
