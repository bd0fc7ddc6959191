#include "apps/step_growth/StepGrowthGlobals.hpp"
#include "drawing/BeadFills.hpp"

// The program's rule is the shared step-growth fill with its own palette and
// its colour toggle.
namespace step_growth {

sf::Color BeadColor(const Bead& bead) { return StepGrowthBeadFill(bead, ColorLibrary, useColors); }

}  // namespace step_growth
