#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "drawing/BeadFills.hpp"

// The program's rule is the shared chain-growth fill with its own palette.
namespace chain_growth {

sf::Color BeadColor(const Bead& bead) { return ChainGrowthBeadFill(bead, ColorLibrary); }

}  // namespace chain_growth
