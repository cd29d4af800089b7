#include "platform/ads/ad_event.h"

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
  handlers_.emplace_back(token, std::move(handler));
  return token;
}

HandlerFailure AdEventList::raiseWith(const void* argument) const {
  std::vector<std::pair<Token, AdCallbackBase>> snapshot;
  {
    std::lock_guard lock(mutex_);
    snapshot = handlers_;
  }
  for (const auto& entry : snapshot) {
    if (HandlerFailure failure = entry.second.invoke(argument)) return failure;
  }
  return std::nullopt;
}

}  // namespace tracery::platform::ads
