#pragma once
// Where a looping animation stands within its cycle.

namespace tracery {

// The remainder of `t` / `cycle` (a finite `cycle` > 0), exactly as std::fmod gives it for
// every finite `t`; an infinite or NaN `t` comes back as it is.
double cyclePhase(double t, double cycle);

}  // namespace tracery
