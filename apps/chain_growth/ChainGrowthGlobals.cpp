/*
 * Defines the chain-growth initiator count and palette and restores the count on a reset; the
 * palette is const, so ResetGlobals leaves it alone.
 */
#include "apps/chain_growth/ChainGrowthGlobals.hpp"

#include "drawing/BeadFills.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "sim/InitOrder.hpp"

namespace {

// Used by both the definition and ResetGlobals, so the two cannot disagree.
constexpr int startN_Initiators = 5;

}  // namespace

int N_Initiators = startN_Initiators;

const sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {ChainGrowthPalette()[0], ChainGrowthPalette()[1],
                                                      ChainGrowthPalette()[2], ChainGrowthPalette()[3],
                                                      ChainGrowthPalette()[4], ChainGrowthPalette()[5]};

void chain_growth::ResetGlobals() {
    ResetSharedGlobals();
    N_Initiators = startN_Initiators;
}
