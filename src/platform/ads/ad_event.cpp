#include "platform/ads/ad_event.h"

#include <algorithm>

#include "platform/log.h"

namespace tracery::platform::ads {

AdCallbackBase::AdCallbackBase(const AdCallbackBase& other) noexcept : block_(other.block_) {
  if (block_) block_->owners.fetch_add(1, std::memory_order_relaxed);
}

AdCallbackBase::~AdCallbackBase() {
  if (block_ && block_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) block_->ops->destroy(block_);
}

HandlerFailure AdCallbackBase::invoke(const void* argument) const {
  if (!block_) return std::nullopt;
  return block_->ops->call(block_, argument);
}

void runLogged(const AdAction& action) {
  if (const HandlerFailure failure = action()) logLine("ads: an event handler failed: " + *failure);
}

void AdEventList::unsubscribe(Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
}

std::size_t AdEventList::subscriberCount() const {
  std::lock_guard lock(mutex_);
  return handlers_.size();
}

AdEventList::Token AdEventList::add(AdCallbackBase handler) {
  std::lock_guard lock(mutex_);
  Token token = next_++;
  handlers_.emplace_back(token, AdAction(std::move(handler)));
  return token;
}

HandlerFailure AdEventList::raiseWith(const void* argument) const {
  // Handler by handler, each taken under the lock and called outside it, so handlers may
  // subscribe, unsubscribe or raise again; those subscribed meanwhile (tokens from `end` on)
  // wait for the next raise.
  Token last = 0, end;
  {
    std::lock_guard lock(mutex_);
    end = next_;
  }
  for (;;) {
    AdCallbackBase handler;
    {
      std::lock_guard lock(mutex_);
      // Tokens grow along the list: the first one past the last called is the next.
      auto next = std::find_if(handlers_.begin(), handlers_.end(), [last](const auto& entry) { return entry.first > last; });
      if (next == handlers_.end() || next->first >= end) return std::nullopt;
      last = next->first;
      handler = next->second;
    }
    if (HandlerFailure failure = handler.invoke(argument)) return failure;
  }
}

}  // namespace tracery::platform::ads
