/*
 * Passes an address to the world's opener and ends both kinds of failure in a log line, so callers
 * get no result to check.
 */
#include "links/url_launch.h"

#include "platform/log.h"
#include "platform/url_opener.h"
#include "platform/world.h"

namespace tracery {

void launchUrl(platform::World& world, const std::string& address) {
  platform::UrlOpener* opener = world.urlOpener();
  if (!opener) {
    platform::logLine("OpenUrl: this platform cannot open links");
    return;
  }
  if (!opener->open(address)) platform::logLine("OpenUrl: the platform did not open " + address);
}

}  // namespace tracery
