// The fill of a bead in the chain-growth view.
//
//   active  chainID  fill
//   true    any      red
//   false   -1       white
//   false   j >= 0   Black, Blue, Cyan, Green, Magenta, Yellow by j % 6
#include <string>

#include "sim/Bead.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

// One row of the table above; activity and chain number are given together so that a case can show
// which of them decides the fill.
class ColorCase {
public:
    bool active;
    int chainID;
    sf::Color fill;
};

void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << (c.active ? "active" : "inactive") << ", chain " << c.chainID;
}

class ChainGrowthBeadColor : public PanelTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(ChainGrowthBeadColor, FollowsActivityThenChainNumber) {
    // A bead of its own, outside World, so no run has to be started.
    Bead bead(12, 34);
    bead.active = GetParam().active;
    bead.chainID = GetParam().chainID;
    EXPECT_EQ(program.BeadColor(bead), GetParam().fill);
}

// Chains 0 to 5 take each colour once, 6 wraps round to Black, and 299 gives 299 % 6 = 5, Yellow.
// Chain 4 appears both ways, Magenta when inactive and Red when active, which shows that activity
// is tested first.
INSTANTIATE_TEST_SUITE_P(ChainGrowth, ChainGrowthBeadColor,
                         testing::Values(ColorCase{false, -1, sf::Color::White}, ColorCase{false, 0, sf::Color::Black},
                                         ColorCase{false, 1, sf::Color::Blue}, ColorCase{false, 2, sf::Color::Cyan},
                                         ColorCase{false, 3, sf::Color::Green}, ColorCase{false, 4, sf::Color::Magenta},
                                         ColorCase{false, 5, sf::Color::Yellow}, ColorCase{false, 6, sf::Color::Black},
                                         ColorCase{false, 299, sf::Color::Yellow}, ColorCase{true, -1, sf::Color::Red},
                                         ColorCase{true, 0, sf::Color::Red}, ColorCase{true, 4, sf::Color::Red}));

}  // namespace
