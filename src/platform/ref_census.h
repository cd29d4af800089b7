#pragma once
// RefCensus: the Refs copied on this thread while it is open, by the address of their handle.
//
// It is how cloning proves that a class's table (its `describe`) lists every Ref member: the
// world copies a component with a census open, then walks the copy's ref fields through the
// table. A Ref the copy made that the walk does not reach (a member left out of the table,
// directly, inside a list or inside a struct) would keep pointing at the original's
// hierarchy after the remap, so the clone would act for its template. Each Ref reports its
// copy constructions and assignments and its destruction to the open census; with none open
// that is one thread-local test.

#include <vector>

#include "platform/handle.h"
#include "platform/ref.h"

namespace tracery::platform {

class RefCensus {
 public:
  // Opens the census on this thread; one at a time.
  RefCensus();
  // Closes it.
  ~RefCensus();
  RefCensus(const RefCensus&) = delete;
  RefCensus& operator=(const RefCensus&) = delete;

  // The handles of the Refs copied while it was open that still exist, in order of copying.
  const std::vector<const Handle*>& copied() const { return copied_; }

 private:
  friend void detail::noteRefCopied(const Handle* handle);
  friend void detail::noteRefGone(const Handle* handle);
  std::vector<const Handle*> copied_;
};

}  // namespace tracery::platform
