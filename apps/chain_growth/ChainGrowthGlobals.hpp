#pragma once

#include <SFML/Graphics/Color.hpp>

// The chain-growth program's own globals, beside the shared ones of
// ApplicationGlobals.hpp, defined in ChainGrowthGlobals.cpp after those.
extern int N_Initiators;                 // initiators at the next start, 0 to N_Beads; starts at 5
extern const sf::Color ColorLibrary[6];  // chain colours, by chain number modulo 6

namespace chain_growth {

// Puts the shared globals and this program's own back as they are when the
// program starts (ResetSharedGlobals and N_Initiators).
void ResetGlobals();

}  // namespace chain_growth
