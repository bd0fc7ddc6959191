// The conversion and number-average chain length as RefreshStatistics writes
// them: p = bonds per bead in single precision, M_n = 1 / (1 - p) in double
// from that float p, both through std::to_string.
#include <string>
#include <vector>

#include "frame/ApplicationGlobals.hpp"
#include "tests/apps/PanelTestSupport.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Links beads i, i + 1, ... into chains of the given length, in index order.
void LinkChainsOf(int length) {
    for (int i = 0; i + 1 < World.nBeads; ++i) {
        if ((i + 1) % length == 0) continue;
        Bond(World.beads[i], World.beads[i + 1]);
    }
}

std::vector<int> ChainIDs() {
    std::vector<int> IDs;
    for (const Bead* b : World.beads) IDs.push_back(b->chainID);
    return IDs;
}

class StatisticsCase {
public:
    const char* name;
    int beads;
    int chainLength;
    std::string conversion;  // "nan": what std::to_string writes for a NaN
    std::string averageLength;
};

class MoleculeStatisticsLabels : public PanelTest, public testing::WithParamInterface<StatisticsCase> {};

TEST_P(MoleculeStatisticsLabels, ShowConversionAndAverageLength) {
    const StatisticsCase& c = GetParam();
    World.Initialize(c.beads);
    LinkChainsOf(c.chainLength);
    program.RefreshStatistics();
    if (c.conversion == "nan") {
        EXPECT_TRUE(IsNanText(LabelText("Conversion"), "Conversion: "));
        EXPECT_TRUE(IsNanText(LabelText("AvgChain"), "M_n: "));
    } else {
        EXPECT_EQ(LabelText("Conversion"), "Conversion: " + c.conversion);
        EXPECT_EQ(LabelText("AvgChain"), "M_n: " + c.averageLength);
    }
}

INSTANTIATE_TEST_SUITE_P(StepGrowth, MoleculeStatisticsLabels,
                         testing::Values(StatisticsCase{"AllFree", 300, 1, "0.000000", "1.000000"},
                                         StatisticsCase{"Pairs", 300, 2, "0.500000", "2.000000"},
                                         // 299/300 in single precision, so not quite 300
                                         StatisticsCase{"OneChainOf300", 300, 300, "0.996667", "300.000286"},
                                         StatisticsCase{"OneChainOf10", 10, 10, "0.900000", "9.999998"},
                                         StatisticsCase{"EmptyBox", 0, 1, "nan", "nan"}),
                         CaseName());

// The molecule numbers that colour the beads follow the lowest index of each
// molecule, whichever end of the chain it is, and are renumbered afresh.
class MoleculeNumbers : public PanelTest {};

TEST_F(MoleculeNumbers, RefreshRenumbersEveryBeadByItsMolecule) {
    World.Initialize(5);
    Bond(World.beads[3], World.beads[0]);  // bead 3 is the start, bead 0 the end
    program.RefreshStatistics();
    EXPECT_EQ(ChainIDs(), (std::vector<int>{0, 1, 2, 0, 3}));

    Bond(World.beads[1], World.beads[3]);  // joins molecules 1 and 0; the higher numbers move down
    program.RefreshStatistics();
    EXPECT_EQ(ChainIDs(), (std::vector<int>{0, 0, 1, 0, 2}));
    EXPECT_EQ(LabelText("Conversion"), "Conversion: 0.400000");
}

}  // namespace
