#include "platform/ads/advert.h"
#include "platform/raise.h"

#include <stdexcept>

#include "platform/ads/mobile_ads.h"

namespace tracery::platform::ads {

std::shared_ptr<Advert> Advert::create(AdFormat format, std::string adUnit,
                                       const std::shared_ptr<AdNetwork>& network,
                                       AdPosition position) {
  if (!network) {
    TRACERY_RAISE(std::invalid_argument("no advertising network is installed for a new " +
                                  std::string(adFormatName(format))));
  }
  return std::shared_ptr<Advert>(new Advert(format, std::move(adUnit), network, position));
}

Advert::Advert(AdFormat format, std::string adUnit, std::weak_ptr<AdNetwork> network,
               AdPosition position)
    : format_(format), adUnit_(std::move(adUnit)), position_(position), network_(std::move(network)) {}

bool Advert::isLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

void Advert::load(const AdRequest& request) {
  if (auto network = network_.lock()) {
    network->load(shared_from_this(), request, MobileAds::requestConfiguration());
  }
}

void Advert::show() {
  auto network = network_.lock();
  if (!network) return;
  if (format_ == AdFormat::Banner) {
    network->show(shared_from_this());
    return;
  }
  bool wasLoaded;
  {
    std::lock_guard lock(mutex_);
    wasLoaded = loaded_;
    loaded_ = false;
  }
  if (wasLoaded) {
    network->show(shared_from_this());
  } else {
    network->deliver([self = shared_from_this()] {
      return self->deliverFailedToShow({AdErrorCode::NotReady, "The advert is not loaded."});
    });
  }
}

void Advert::hide() {
  if (auto network = network_.lock()) network->hide(shared_from_this());
}

HandlerFailure Advert::deliverLoaded() {
  {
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
