/*
 * Exposes the address and the click operation by name, and leaves the opening to launchUrl.
 */
#include "links/open_url_on_click.h"

#include "links/url_launch.h"

namespace tracery {

void OpenUrlOnClick::describe(platform::TypeBuilder<OpenUrlOnClick>& t) {
  t.field("url", &OpenUrlOnClick::url).op("OpenUrl", &OpenUrlOnClick::OpenUrl);
}

void OpenUrlOnClick::OpenUrl() { launchUrl(world(), url); }

}  // namespace tracery
