// The advertising network of a run, and the commands that drive it:
//   ads load-ok FORMAT, ads load-fail FORMAT ["MESSAGE"]   the oldest pending load completes
//   ads reward                                           the rewarded advert on screen earns
//   ads close                                            the advert on screen closes
//   ads sleep SECONDS                                    real time passes, a frame each 1/60 s
//   expect ads [LINE ...]                                what the network saw since the last
//                                                        expect ads ("load rewarded", ...)
// With --ads scripted (the default) every event is delivered from a thread of its own and the
// command waits for it, then runs one frame; the network's timed events (the ads manager's
// retries) come as game time passes (frames, wait). With --ads house the house network answers on
// its own thread after real latencies; only ads close (its close control) and ads sleep apply.
// Every line the network sees is printed as "ad: LINE" when it happens.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_network_setup.h"
#include "app/sim/commands.h"
#include "app/sim/context.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/advert.h"
#include "platform/ads/house_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/scripted_network.h"

namespace tracery::sim::commands {

namespace {

namespace ads = platform::ads;

constexpr double kMaxSleepSeconds = 60;

// The runner's view of a network it does not script (the house network): passes everything
// on to the network inside and reports what that network is asked, as the scripted network
// records it: "init", "load FORMAT", "show FORMAT", "hide banner".
class RecordingAdNetwork final : public ads::AdNetwork {
 public:
  using Report = std::function<void(const std::string&)>;
  RecordingAdNetwork(platform::Counted<ads::AdNetwork> inner, Report report)
      : inner_(std::move(inner)), report_(std::move(report)) {}

  void initialise(InitializationCallback completion) override {
    report_("init");
    inner_->initialise(std::move(completion));
  }
  void load(platform::Counted<ads::Advert> advert, const ads::AdRequest& request,
            const ads::RequestConfiguration& configuration) override {
    report_("load " + std::string(ads::adFormatName(advert->format())));
    inner_->load(std::move(advert), request, configuration);
  }
  void show(platform::Counted<ads::Advert> advert) override {
    report_("show " + std::string(ads::adFormatName(advert->format())));
    inner_->show(std::move(advert));
  }
  void hide(platform::Counted<ads::Advert> advert) override {
    if (advert->format() == ads::AdFormat::Banner) report_("hide banner");
    inner_->hide(std::move(advert));
  }
  void deliver(ads::AdAction event) override { inner_->deliver(std::move(event)); }
  void deliverAfter(double seconds, ads::AdAction event) override {
    inner_->deliverAfter(seconds, std::move(event));
  }

 private:
  platform::Counted<ads::AdNetwork> inner_;
  Report report_;
};

ads::ScriptedNetwork& scriptedOnly(Context& ctx, const Arguments& args) {
  if (!ctx.scriptedAds) ctx.error(args.command() + " needs --ads scripted: the house network decides by itself");
  return *ctx.scriptedAds;
}

ads::AdFormat formatOf(Context& ctx, const Arguments& args) {
  const std::string& name = args.text(0, "FORMAT");
  auto format = ads::parseAdFormat(name);
  if (!format) ctx.error("unknown advert format '" + name + "': write banner, interstitial or rewarded");
  return *format;
}

void requirePending(Context& ctx, ads::ScriptedNetwork& network, ads::AdFormat format) {
  if (network.pendingLoads(format) == 0) ctx.error("no load " + std::string(ads::adFormatName(format)) + " is pending");
}

std::string listText(const std::vector<std::string>& lines) {
  if (lines.empty()) return "none";
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "\"" : ", \"") + l + "\"";
  return out;
}

}  // namespace

void startAds(Context& ctx) {
  auto note = [&ctx](const std::string& line) { ctx.noteAd(line); };
  if (ctx.options().ads == "house") {
    ctx.houseAds = platform::makeCounted<ads::HouseNetwork>(ads::HouseNetworkSettings{}, ads::HouseNetwork::Mode::Threaded);
    ads::MobileAds::setNetwork(platform::makeCounted<RecordingAdNetwork>(ctx.houseAds, note));
  } else {
    ctx.scriptedAds = AdNetworkSetup::installScripted();
    ctx.scriptedAds->setListener(note);
  }
}

void finishAds(Context& ctx) {
  ctx.closeAds();
  if (ctx.scriptedAds) ctx.scriptedAds->setListener(nullptr);
  ads::MobileAds::setNetwork(nullptr);
  ctx.scriptedAds.reset();
  ctx.houseAds.reset();
}

void adsLoadOk(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
  const ads::AdFormat format = formatOf(ctx, args);
  requirePending(ctx, network, format);
  network.loadOk(format);
  ctx.frames(1);
}

void adsLoadFail(Context& ctx, const Arguments& args) {
  args.requireCount(1, 2);
  ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
  const ads::AdFormat format = formatOf(ctx, args);
  requirePending(ctx, network, format);
  if (args.size() == 2) {
    network.loadFail(format, args.text(1, "MESSAGE"));
  } else {
    network.loadFail(format);
  }
  ctx.frames(1);
}

void adsReward(Context& ctx, const Arguments& args) {
  args.requireCount(0, 0);
  ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
  if (network.showing() != ads::AdFormat::Rewarded) ctx.error("no rewarded advert is on screen");
  network.reward();
  ctx.frames(1);
}

void adsClose(Context& ctx, const Arguments& args) {
  args.requireCount(0, 0);
  if (ctx.scriptedAds) {
    if (!ctx.scriptedAds->showing()) ctx.error("no advert is on screen");
    ctx.scriptedAds->close();
  } else {
    const auto overlay = ctx.houseAds->overlay();
    if (!overlay) ctx.error("no advert is on screen");
    if (!ctx.houseAds->pressClose()) ctx.error("the advert's close control does not work yet");
    ctx.noteAd("closed " + std::string(ads::adFormatName(overlay->format)));
  }
  ctx.frames(1);
}

void adsSleep(Context& ctx, const Arguments& args) {
  args.requireCount(1, 1);
  const double seconds = args.number(0, "SECONDS", 0, kMaxSleepSeconds);
  using Clock = std::chrono::steady_clock;
  const auto step =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(platform::HeadlessWorld::kFrame));
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (auto next = Clock::now() + step; next <= end; next += step) {
    std::this_thread::sleep_until(next);
    ctx.frames(1);
  }
  std::this_thread::sleep_until(end);
  ctx.frames(1);
}

void expectAds(Context& ctx, const Arguments& args) {
  std::vector<std::string> want;
  for (const ScriptWord& w : args.words()) want.push_back(w.text);
  const std::vector<std::string> seen = ctx.takeAds();
  if (seen != want) ctx.fail("expected ads " + listText(want) + ", found " + listText(seen));
}

}  // namespace tracery::sim::commands
