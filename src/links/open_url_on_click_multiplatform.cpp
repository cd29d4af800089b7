/*
 * Each click chooses an address afresh from the operating system family, keeps it in a private but
 * registered field, and launches it.
 */
#include "links/open_url_on_click_multiplatform.h"

#include "links/url_launch.h"
#include "platform/platform_info.h"

namespace tracery {

using platform::OsFamily;
using platform::PlatformInfo;

void OpenUrlOnClickMultiplatform::describe(platform::TypeBuilder<OpenUrlOnClickMultiplatform>& t) {
  t.field("urlAndroid", &OpenUrlOnClickMultiplatform::urlAndroid)
      .field("urlIOS", &OpenUrlOnClickMultiplatform::urlIOS)
      .field("url", &OpenUrlOnClickMultiplatform::url, platform::Access::Private)
      .op("OpenUrl", &OpenUrlOnClickMultiplatform::OpenUrl);
}

void OpenUrlOnClickMultiplatform::OpenUrl() {
  // Only the family decides: an empty urlIOS is still used on iOS, with no fallback.
  url = PlatformInfo::osFamily() == OsFamily::IOS ? urlIOS : urlAndroid;
  launchUrl(world(), url);
}

}  // namespace tracery
