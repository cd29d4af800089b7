#pragma once
// The backend that adverts talk to. A network receives loads and shows and answers through
// the advert's deliver* operations on a thread of its own choosing (its delivering thread).
// Implementations are safe to call from any thread, and keep an advert alive (they hold its
// Counted owner) while one of its loads or shows is pending.

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/request_configuration.h"
#include "platform/counted.h"

namespace tracery::platform::ads {

class Advert;

class AdNetwork {
 public:
  // What runs when initialisation completes (what it reports is ignored).
  using InitializationCallback = AdCallback<const InitializationStatus&>;

  virtual ~AdNetwork() = default;

  // Starts the network; `completion` runs on the delivering thread.
  virtual void initialise(InitializationCallback completion) = 0;
  // Starts loading `advert`; later the network calls its deliverLoaded or deliverFailedToLoad.
  virtual void load(Counted<Advert> advert, const AdRequest& request,
                    const RequestConfiguration& configuration) = 0;
  // Puts a loaded full-screen advert on screen, or makes a banner visible.
  virtual void show(Counted<Advert> advert) = 0;
  // Makes a banner invisible.
  virtual void hide(Counted<Advert> advert) = 0;
  // Runs `event` on the delivering thread (for events the advert raises itself, such as
  // failed-to-show for an advert that was not loaded). A failure the event reports is logged.
  virtual void deliver(AdAction event) = 0;
  // Runs `event` on the delivering thread once `seconds` of the network's time have passed
  // (0 or less: as soon as it can): the timer of the ads manager's retries. A network that
  // shuts down first drops it. A failure the event reports is logged.
  virtual void deliverAfter(double seconds, AdAction event) = 0;
};

}  // namespace tracery::platform::ads
