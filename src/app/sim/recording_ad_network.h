#pragma once
// The runner's view of a network it does not script (the house network): passes everything
// on to the network inside and reports what that network is asked, as the scripted network
// records it: "init", "load FORMAT", "show FORMAT", "hide banner".

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_network.h"

namespace tracery::sim {

class RecordingAdNetwork final : public platform::ads::AdNetwork {
 public:
  using Report = std::function<void(const std::string&)>;

  // Forwards to `inner` and reports through `report` (on the asking thread).
  RecordingAdNetwork(std::shared_ptr<platform::ads::AdNetwork> inner, Report report);

  void initialise(InitializationCallback completion) override;
  void load(std::shared_ptr<platform::ads::Advert> advert, const platform::ads::AdRequest& request,
            const platform::ads::RequestConfiguration& configuration) override;
  void show(std::shared_ptr<platform::ads::Advert> advert) override;
  void hide(std::shared_ptr<platform::ads::Advert> advert) override;
  void deliver(std::function<void()> event) override;

 private:
  std::shared_ptr<platform::ads::AdNetwork> inner_;
  Report report_;
};

}  // namespace tracery::sim
