#pragma once
// The library of candidate figures: families of mostly mirror-symmetric drawings (houses,
// envelopes, stars, crowns, arrows, boxes, nets, lattices, wheels, ...), each in several
// sizes and with optional groups of lines, filtered to the clean ones.

#include <vector>

#include "figures/sketch.h"

namespace tracery {

// Every clean figure of the library, without duplicates, in a fixed order.
std::vector<Figure> figureLibrary();

// The family of a figure: its name up to the first '/'.
std::string familyOf(const Figure& figure);

}  // namespace tracery
