#include "platform/ref_census.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/ref.h"

namespace tracery::platform {

namespace detail {

thread_local constinit RefCensus* openRefCensus = nullptr;

void noteRefCopied(const Handle* handle) {
  std::vector<const Handle*>& copied = openRefCensus->copied_;
  if (std::find(copied.begin(), copied.end(), handle) == copied.end()) copied.push_back(handle);
}

void noteRefGone(const Handle* handle) { std::erase(openRefCensus->copied_, handle); }

}  // namespace detail

RefCensus::RefCensus() {
#if !TRACERY_REF_CENSUS
  // Refs here do not report (ref.h): a census would see nothing and pass every check.
  detail::assertFailed("Refs report to a census", "a RefCensus opened in a build whose Refs do not report",
                       __FILE__, __LINE__);
#endif
  TRACERY_ASSERT(detail::openRefCensus == nullptr, "a RefCensus is already open on this thread");
  detail::openRefCensus = this;
}

RefCensus::~RefCensus() { detail::openRefCensus = nullptr; }

}  // namespace tracery::platform
