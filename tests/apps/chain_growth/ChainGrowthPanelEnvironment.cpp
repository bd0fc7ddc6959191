// The chain-growth panel, built once for this test binary.
#include <algorithm>

#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "apps/chain_growth/ChainGrowthProgram.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

testing::Environment* const chainGrowthPanel =
    testing::AddGlobalTestEnvironment(new PanelEnvironment(&chainGrowthProgram, chain_growth::ResetGlobals));

}  // namespace

// N_Beads new free beads, the first of them initiators (never more than
// there are beads), each starting its own chain.
void ExpectJustStarted() {
    const int initiators = std::min(N_Initiators, N_Beads);
    ASSERT_EQ(World.nBeads, N_Beads);
    ASSERT_EQ(World.beads.size(), static_cast<std::size_t>(N_Beads));
    EXPECT_EQ(World.nInitiators, initiators);
    for (int i = 0; i < N_Beads; ++i) {
        const Bead& b = *World.beads[i];
        SCOPED_TRACE("bead " + std::to_string(i));
        EXPECT_EQ(b.next, nullptr);
        EXPECT_EQ(b.prev, nullptr);
        EXPECT_EQ(b.active, i < initiators);
        EXPECT_EQ(b.chainID, i < initiators ? i : -1);
    }
}
