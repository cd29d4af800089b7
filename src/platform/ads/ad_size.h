#pragma once
// The size of a banner. The only size is full width: as wide as the screen, with a height the
// network chooses, so the size carries no width or height of its own.

namespace tracery::platform::ads {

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

}  // namespace tracery::platform::ads
