// The step-growth panel, built once for this test binary.
#include "apps/step_growth/StepGrowthGlobals.hpp"
#include "apps/step_growth/StepGrowthProgram.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

testing::Environment* const stepGrowthPanel =
    testing::AddGlobalTestEnvironment(new PanelEnvironment(&stepGrowthProgram, step_growth::ResetGlobals));

}  // namespace

// N_Beads new free monomers: no bonds, no molecule numbers yet, none active.
void ExpectJustStarted() {
    ASSERT_EQ(World.nBeads, N_Beads);
    ASSERT_EQ(World.beads.size(), static_cast<std::size_t>(N_Beads));
    for (int i = 0; i < N_Beads; ++i) {
        const Bead& b = *World.beads[i];
        SCOPED_TRACE("bead " + std::to_string(i));
        EXPECT_EQ(b.next, nullptr);
        EXPECT_EQ(b.prev, nullptr);
        EXPECT_FALSE(b.active);
        EXPECT_EQ(b.chainID, -1);
    }
}
