#include "platform/ads/ad_event.h"

#include "platform/log.h"

namespace tracery::platform::ads {

AdCallbackBase::AdCallbackBase(const AdCallbackBase& other)
    : work_(other.work_ ? other.ops_->copy(other.work_) : nullptr), ops_(other.ops_) {}

AdCallbackBase::~AdCallbackBase() {
  if (work_) ops_->destroy(work_);
}

HandlerFailure AdCallbackBase::invoke(const void* argument) const {
  if (!work_) return std::nullopt;
  return ops_->call(work_, argument);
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
  auto stored = std::make_shared<const AdCallbackBase>(std::move(handler));
  std::lock_guard lock(mutex_);
  Token token = next_++;
  handlers_.emplace_back(token, std::move(stored));
  return token;
}

HandlerFailure AdEventList::raiseWith(const void* argument) const {
  std::vector<std::shared_ptr<const AdCallbackBase>> snapshot;
  {
    std::lock_guard lock(mutex_);
    snapshot.reserve(handlers_.size());
    for (const auto& entry : handlers_) snapshot.push_back(entry.second);
  }
  for (const auto& handler : snapshot) {
    if (HandlerFailure failure = handler->invoke(argument)) return failure;
  }
  return std::nullopt;
}

}  // namespace tracery::platform::ads
