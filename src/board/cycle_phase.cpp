#include "board/cycle_phase.h"

#include <cmath>

namespace tracery {

// Long division by halving: the largest cycle * 2^k not above `t` is taken off for each k
// downwards. Each subtraction is exact (then cycle * 2^k <= t < cycle * 2^(k+1)), and so is
// each doubling and halving, so the result is the exact remainder, as std::fmod's is. The
// animations need no more, and the browser build carries no fmod for them.
double cyclePhase(double t, double cycle) {
  if (t < 0) return -cyclePhase(-t, cycle);
  if (!std::isfinite(t) || !(t >= cycle)) return t;
  double step = cycle;
  while (step <= t / 2) step *= 2;
  for (; step >= cycle; step /= 2) {
    if (t >= step) t -= step;
  }
  return t;
}

}  // namespace tracery
