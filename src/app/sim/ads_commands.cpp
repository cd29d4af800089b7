// The advertising network of a run, and the commands that drive it:
//   ads load-ok FORMAT, ads load-fail FORMAT ["MESSAGE"]   the oldest pending load completes
//   ads reward                                           the rewarded advert on screen earns
//   ads close                                            the advert on screen closes
//   ads sleep SECONDS                                    real time passes, a frame each 1/60 s
//   expect ads [LINE ...]                                what the network saw since the last
//                                                        expect ads ("load rewarded", ...)
// With --ads scripted (the default) every event is delivered from a thread of its own and the
// command waits for it, then runs one frame. With --ads house the house network answers on
// its own thread after real latencies; only ads close (its close control) and ads sleep apply.
// Every line the network sees is printed as "ad: LINE" when it happens.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_network_setup.h"
#include "app/sim/command_registry.h"
#include "app/sim/recording_ad_network.h"
#include "app/sim/sim_context.h"
#include "app/sim/sim_hooks.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/house_network.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/scripted_network.h"

namespace tracery::sim {
namespace {

namespace ads = platform::ads;

constexpr double kMaxSleepSeconds = 60;

// The run's network and the lines it saw. Lines arrive on any thread.
class AdsRun {
 public:
  std::shared_ptr<ads::ScriptedNetwork> scripted;
  std::shared_ptr<ads::HouseNetwork> house;

  void open(SimContext& ctx) {
    std::lock_guard lock(mutex_);
    ctx_ = &ctx;
  }
  // After this no line reaches the context (which goes away after the run).
  void close() {
    std::lock_guard lock(mutex_);
    ctx_ = nullptr;
  }
  void note(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (!ctx_) return;
    ctx_->print("ad: " + line);
    unchecked_.push_back(line);
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(unchecked_, {});
  }

 private:
  std::mutex mutex_;
  SimContext* ctx_ = nullptr;
  std::vector<std::string> unchecked_;
};

AdsRun& run(SimContext& ctx) { return ctx.state<AdsRun>(); }

const SimHookRegistrar kInstall{SimHooks::Phase::Start, [](SimContext& ctx) {
  AdsRun& r = run(ctx);
  r.open(ctx);
  if (ctx.options().ads == "house") {
    r.house = std::make_shared<ads::HouseNetwork>(ads::HouseNetworkSettings{}, ads::HouseNetwork::Mode::Threaded);
    ads::MobileAds::setNetwork(
        std::make_shared<RecordingAdNetwork>(r.house, [&r](const std::string& line) { r.note(line); }));
  } else {
    r.scripted = AdNetworkSetup::installScripted();
    r.scripted->setListener([&r](const std::string& line) { r.note(line); });
  }
}};

// Stops the network while the world still exists: the house network's thread is joined here.
const SimHookRegistrar kUninstall{SimHooks::Phase::Finish, [](SimContext& ctx) {
  AdsRun& r = run(ctx);
  r.close();
  if (r.scripted) r.scripted->setListener(nullptr);
  ads::MobileAds::setNetwork(nullptr);
  r.scripted.reset();
  r.house.reset();
}};

ads::ScriptedNetwork& scriptedOnly(SimContext& ctx, const CommandArgs& args) {
  AdsRun& r = run(ctx);
  if (!r.scripted) {
    ctx.error(args.command() + " needs --ads scripted: the house network decides by itself");
  }
  return *r.scripted;
}

ads::AdFormat formatOf(SimContext& ctx, const CommandArgs& args) {
  const std::string& name = args.text(0, "FORMAT");
  auto format = ads::parseAdFormat(name);
  if (!format) ctx.error("unknown advert format '" + name + "': write banner, interstitial or rewarded");
  return *format;
}

void requirePending(SimContext& ctx, ads::ScriptedNetwork& network, ads::AdFormat format) {
  if (network.pendingLoads(format) == 0) {
    ctx.error("no load " + std::string(ads::adFormatName(format)) + " is pending");
  }
}

const SimCommandRegistrar kLoadOk{{"ads load-ok", "ads load-ok FORMAT", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "ads load-ok FORMAT");
  ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
  const ads::AdFormat format = formatOf(ctx, args);
  requirePending(ctx, network, format);
  network.loadOk(format);
  ctx.frames(1);
}}};

const SimCommandRegistrar kLoadFail{
    {"ads load-fail", "ads load-fail FORMAT [\"MESSAGE\"]", [](SimContext& ctx, const CommandArgs& args) {
       args.requireCount(1, 2, "ads load-fail FORMAT [\"MESSAGE\"]");
       ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
       const ads::AdFormat format = formatOf(ctx, args);
       requirePending(ctx, network, format);
       if (args.size() == 2) {
         network.loadFail(format, args.text(1, "MESSAGE"));
       } else {
         network.loadFail(format);
       }
       ctx.frames(1);
     }}};

const SimCommandRegistrar kReward{{"ads reward", "ads reward", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(0, 0, "ads reward");
  ads::ScriptedNetwork& network = scriptedOnly(ctx, args);
  if (network.showing() != ads::AdFormat::Rewarded) ctx.error("no rewarded advert is on screen");
  network.reward();
  ctx.frames(1);
}}};

const SimCommandRegistrar kClose{{"ads close", "ads close", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(0, 0, "ads close");
  AdsRun& r = run(ctx);
  if (r.scripted) {
    if (!r.scripted->showing()) ctx.error("no advert is on screen");
    r.scripted->close();
  } else {
    const auto overlay = r.house->overlay();
    if (!overlay) ctx.error("no advert is on screen");
    if (!r.house->pressClose()) ctx.error("the advert's close control does not work yet");
    r.note("closed " + std::string(ads::adFormatName(overlay->format)));
  }
  ctx.frames(1);
}}};

const SimCommandRegistrar kSleep{{"ads sleep", "ads sleep SECONDS", [](SimContext& ctx, const CommandArgs& args) {
  args.requireCount(1, 1, "ads sleep SECONDS");
  const double seconds = args.number(0, "SECONDS", 0, kMaxSleepSeconds);
  using Clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(platform::HeadlessWorld::kFrame));
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (auto next = Clock::now() + step; next <= end; next += step) {
    std::this_thread::sleep_until(next);
    ctx.frames(1);
  }
  std::this_thread::sleep_until(end);
  ctx.frames(1);
}}};

std::string listText(const std::vector<std::string>& lines) {
  if (lines.empty()) return "none";
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "\"" : ", \"") + l + "\"";
  return out;
}

const SimCommandRegistrar kExpectAds{
    {"expect ads", "expect ads [\"LINE\" ...]", [](SimContext& ctx, const CommandArgs& args) {
       std::vector<std::string> want;
       for (const ScriptWord& w : args.words()) want.push_back(w.text);
       const std::vector<std::string> seen = run(ctx).take();
       if (seen != want) ctx.fail("expected ads " + listText(want) + ", found " + listText(seen));
     }}};

}  // namespace
}  // namespace tracery::sim
