/*
 * Decorates an ad network: a request is reported first and then forwarded, so its line precedes
 * whatever the inner network does in response.
 */
#include "app/sim/recording_ad_network.h"

#include <utility>

#include "platform/ads/ad_types.h"
#include "platform/ads/advert.h"

namespace tracery::sim {

namespace ads = platform::ads;

RecordingAdNetwork::RecordingAdNetwork(std::shared_ptr<ads::AdNetwork> inner, Report report)
    : inner_(std::move(inner)), report_(std::move(report)) {}

void RecordingAdNetwork::initialise(InitializationCallback completion) {
  report_("init");
  inner_->initialise(std::move(completion));
}

void RecordingAdNetwork::load(std::shared_ptr<ads::Advert> advert, const ads::AdRequest& request,
                              const ads::RequestConfiguration& configuration) {
  // The format is read before the advert is moved into the inner call, after which this pointer is
  // empty.
  report_("load " + std::string(ads::adFormatName(advert->format())));
  inner_->load(std::move(advert), request, configuration);
}

void RecordingAdNetwork::show(std::shared_ptr<ads::Advert> advert) {
  report_("show " + std::string(ads::adFormatName(advert->format())));
  inner_->show(std::move(advert));
}

void RecordingAdNetwork::hide(std::shared_ptr<ads::Advert> advert) {
  // Hiding another format is still forwarded, but leaves no report.
  if (advert->format() == ads::AdFormat::Banner) report_("hide banner");
  inner_->hide(std::move(advert));
}

// Events pass straight to the inner network, which decides how they are run.
void RecordingAdNetwork::deliver(std::function<void()> event) { inner_->deliver(std::move(event)); }

}  // namespace tracery::sim
