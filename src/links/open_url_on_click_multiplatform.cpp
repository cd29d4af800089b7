#include "links/open_url_on_click_multiplatform.h"

#include "links/url_launch.h"
#include "platform/platform_info.h"

namespace tracery {

using platform::OsFamily;
using platform::PlatformInfo;

void OpenUrlOnClickMultiplatform::describe(platform::TypeBuilder<OpenUrlOnClickMultiplatform>& t) {
  t.op("OpenUrl", &OpenUrlOnClickMultiplatform::OpenUrl);
}

void OpenUrlOnClickMultiplatform::OpenUrl() {
  url = PlatformInfo::osFamily() == OsFamily::IOS ? urlIOS : urlAndroid;
  launchUrl(world(), url);
}

}  // namespace tracery
