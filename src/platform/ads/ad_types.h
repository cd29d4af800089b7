#pragma once
// The small values of the advertising SDK: formats, banner positions and sizes, requests, the
// errors that failed loads and shows report, rewards, and the status initialisation reports.

#include <optional>
#include <string>
#include <string_view>

namespace tracery::platform::ads {

// The three advert formats.
enum class AdFormat { Banner, Interstitial, Rewarded };

// The format's lower-case name as tests, scripts and records spell it: "banner",
// "interstitial" or "rewarded".
std::string_view adFormatName(AdFormat format);
// The format named `name` (exact, lower case); empty for any other text.
std::optional<AdFormat> parseAdFormat(std::string_view name);

// Where a banner stands on the screen: centred horizontally at the top or the bottom edge.
enum class AdPosition { Top, Bottom };

// The size of a banner. The only size is full width: as wide as the screen, with a height the
// network chooses, so the size carries no width or height of its own.
class AdSize {
 public:
  // As wide as the screen, height chosen by the network.
  static AdSize fullWidth() { return AdSize(); }
  // Whether this is the full-width size (always, for now; kept so callers can ask).
  bool isFullWidth() const { return true; }
  friend bool operator==(const AdSize&, const AdSize&) = default;

 private:
  AdSize() = default;
};

// One ad request. Ours carry nothing (no keywords, no extras); every load takes a fresh one.
class AdRequest {
 public:
  class Builder {
   public:
    // The request as built so far (always empty: there is nothing to add).
    AdRequest build() const { return AdRequest(); }
  };

 private:
  AdRequest() = default;
};

// Why a load or a show did not happen, as the failed-to-load and failed-to-show events report it.
enum class AdErrorCode {
  NoFill,          // the network had no advert for the request
  NotReady,        // show was asked of an advert that is not loaded
  AlreadyShowing,  // another full-screen advert is on screen
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

// What a rewarded advert grants when the player has watched it through.
struct Reward {
  std::string type;
  double amount = 0;
};

// What the network reports when initialisation completes.
struct InitializationStatus {
  std::string network;  // which network answered ("house", "scripted", ...)
  bool ready = true;
};

}  // namespace tracery::platform::ads
