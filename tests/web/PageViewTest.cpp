// The canvas's view: where a bead's centre lies in the window, and the
// chain-growth fills.
#include <string>

#include "sim/Bead.hpp"
#include "tests/support/CaseName.hpp"
#include "web/PageColors.hpp"
#include "web/PageFrame.hpp"

namespace {

// A position in simulation units, a shift of the view in pixels, and the window pixel where the
// centre must land.
class CentreCase {
public:
    std::string name;
    double x;
    double y;
    int shiftX;
    int shiftY;
    float windowX;
    float windowY;
};

class BeadCentres : public testing::TestWithParam<CentreCase> {};

TEST_P(BeadCentres, AreTheDesktopsPixels) {
    const CentreCase& c = GetParam();
    // Both outputs start at -1, which no row expects, so a coordinate that BeadCentre left
    // unwritten would fail.
    float x = -1;
    float y = -1;
    BeadCentre(c.x, c.y, c.shiftX, c.shiftY, x, y);
    EXPECT_EQ(x, c.windowX);
    EXPECT_EQ(y, c.windowY);
}

// The rows fit 400 + 10x + shiftX across and 10y + shiftY down, brought back by whole turns of
// 600. Across, x = 40 gives 800, which wraps to 200, while 600 and 700 stay as they are and x = -1
// gives 390. Down, y = 61 gives 610, which wraps to 10. A shift of -6000 is ten whole turns, so it
// lands where no shift does.
INSTANTIATE_TEST_SUITE_P(Page, BeadCentres,
                         testing::Values(CentreCase{"origin", 0, 0, 0, 0, 400, 0},
                                         CentreCase{"forty_across", 40, 0, 0, 0, 200, 0},
                                         CentreCase{"middle", 20, 30, 0, 0, 600, 300},
                                         CentreCase{"panned_right_and_up", 20, 30, 100, -50, 700, 250},
                                         CentreCase{"panned_past_the_edge", 20, 30, 250, 0, 250, 300},
                                         CentreCase{"far_negative_shift", 20, 30, -6000, -6000, 600, 300},
                                         CentreCase{"outside_the_box", -1, 61, 0, 0, 390, 10}),
                         CaseName());

class FillCase {
public:
    std::string name;
    bool active;
    int chainID;
    std::uint32_t fill;
};

class ChainGrowthFills : public testing::TestWithParam<FillCase> {};

TEST_P(ChainGrowthFills, ReactiveEndsAreRedChainsShowTheirNumber) {
    Bead bead(1, 1);
    // Both fields are set so that a row can show which one wins: an active bead is red even with
    // chain number 2.
    bead.active = GetParam().active;
    bead.chainID = GetParam().chainID;
    EXPECT_EQ(ChainGrowthFill(bead), GetParam().fill);
}

// The six colours repeat with chainID modulo 6, so 6 gets the black of 0 again. -1 stands outside
// that cycle and gives white.
INSTANTIATE_TEST_SUITE_P(Page, ChainGrowthFills,
                         testing::Values(FillCase{"free_white", false, -1, 0xffffff},
                                         FillCase{"chain_0_black", false, 0, 0x000000},
                                         FillCase{"chain_1_blue", false, 1, 0x0000ff},
                                         FillCase{"chain_2_cyan", false, 2, 0x00ffff},
                                         FillCase{"chain_3_green", false, 3, 0x00ff00},
                                         FillCase{"chain_4_magenta", false, 4, 0xff00ff},
                                         FillCase{"chain_5_yellow", false, 5, 0xffff00},
                                         FillCase{"chain_6_black_again", false, 6, 0x000000},
                                         FillCase{"reactive_end_red", true, 2, 0xff0000},
                                         FillCase{"waiting_initiator_red", true, 0, 0xff0000}),
                         CaseName());

}  // namespace
