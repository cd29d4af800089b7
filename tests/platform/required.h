#pragma once
// For fixtures that hand a test what it cannot go on without (an object by path, the scene's
// controller): when it is missing the test fails there, with the reason, instead of the
// whole test binary crashing on a null reference.

#include <stdexcept>
#include <string>

namespace tracery::testing {

// `*found`; when `found` is null, throws, which gtest reports as this test's failure
// ("C++ exception with description `what` thrown in the test body").
template <class T>
T& required(T* found, const std::string& what) {
  if (found == nullptr) throw std::runtime_error(what);
  return *found;
}

}  // namespace tracery::testing
