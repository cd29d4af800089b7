#pragma once
// One ad request. Ours carry nothing (no keywords, no extras); every load takes a fresh one.

namespace tracery::platform::ads {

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

}  // namespace tracery::platform::ads
