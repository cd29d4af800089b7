/*
 * Passes a handle's requests on to the network and turns the network's answers into the advert's
 * events. Each request first takes an owning reference from the weak one, and does nothing if the
 * network is gone. The loaded flag links the two directions: deliverLoaded() sets it and a
 * full-screen show() uses it up.
 */
#include "platform/ads/advert.h"
#include "platform/raise.h"

#include <stdexcept>

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

Counted<Advert> Advert::create(AdFormat format, std::string adUnit,
                               const Counted<AdNetwork>& network,
                               AdPosition position) {
  if (!network) {
    TRACERY_RAISE(std::invalid_argument("no advertising network is installed for a new " +
                                  std::string(adFormatName(format))));
  }
  return makeCounted<Advert>(Key(), format, std::move(adUnit), network, position);
}

Advert::Advert(Key, AdFormat format, std::string adUnit, CountedWeak<AdNetwork> network,
               AdPosition position)
    : format_(format), adUnit_(std::move(adUnit)), position_(position), network_(std::move(network)) {}

bool Advert::isLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void Advert::load(const AdRequest& request) {
  if (auto network = network_.lock()) {
    network->load(countedFromThis(this), request, MobileAds::requestConfiguration());
  }
}

void Advert::show() {
  auto network = network_.lock();
  if (!network) return;
  if (format_ == AdFormat::Banner) {
    network->show(countedFromThis(this));
    return;
  }
  bool wasLoaded;
  {
    // Reading and clearing under one lock means that of two simultaneous shows only one uses the
    // load. The lock ends before the network is called, because HouseNetwork::banner() takes this
    // mutex while holding the network's own.
    std::lock_guard lock(mutex_);
    wasLoaded = loaded_;
    loaded_ = false;
  }
  if (wasLoaded) {
    network->show(countedFromThis(this));
  } else {
    // Queued, so the handlers run on the delivering thread and not inside show(); the capture
    // keeps the advert alive until then.
    network->deliver([self = countedFromThis(this)] {
      return self->deliverFailedToShow({AdErrorCode::NotReady, "The advert is not loaded."});
    });
  }
}

void Advert::hide() {
  if (auto network = network_.lock()) network->hide(countedFromThis(this));
}

HandlerFailure Advert::deliverLoaded() {
  {
    // Released before the event is raised, so a handler may call isLoaded() or show() without
    // deadlock.
    std::lock_guard lock(mutex_);
    loaded_ = true;
  }
  return loaded.raise();
}

HandlerFailure Advert::deliverFailedToLoad(const AdError& error) { return failedToLoad.raise(error); }

HandlerFailure Advert::deliverOpening() { return opening.raise(); }

HandlerFailure Advert::deliverClosed() { return closed.raise(); }

HandlerFailure Advert::deliverEarnedReward(const Reward& reward) { return earnedReward.raise(reward); }

HandlerFailure Advert::deliverFailedToShow(const AdError& error) { return failedToShow.raise(error); }

}  // namespace tracery::platform::ads
