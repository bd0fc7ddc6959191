#pragma once

#include <SFML/Graphics/Color.hpp>

// The step-growth program's own globals, beside the shared ones of
// ApplicationGlobals.hpp, defined in StepGrowthGlobals.cpp after those. It
// has no initiators.
extern bool useColors;                   // colour inner beads by molecule; starts true
extern const sf::Color ColorLibrary[6];  // molecule colours, by molecule number modulo 6

namespace step_growth {

// Puts the shared globals and this program's own back as they are when the
// program starts (ResetSharedGlobals and useColors).
void ResetGlobals();

}  // namespace step_growth
