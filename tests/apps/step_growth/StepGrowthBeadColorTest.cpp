// The fill of a bead in the step-growth view.
//
//   next and prev  useColors  chainID  fill
//   either null    any        any      red (free bead or chain end)
//   both set       true       j >= 0   Blue, Cyan, Green, Magenta, Yellow, Black by j % 6
//   both set       true       -1       white
//   both set       false      any      white
#include "apps/step_growth/StepGrowthGlobals.hpp"
#include "sim/Bead.hpp"
#include "tests/apps/PanelTestSupport.hpp"

namespace {

// Checks the colour the program picks for one bead, given its two links, its chain number and the
// global colour switch. Each case is turned into a bead on the stack, with neighbours attached as
// asked, and the returned colour is compared with the expected fill. The cases cover the chain
// ends, the six-colour cycle, the unnumbered bead and the switch turned off.
class ColorCase {
public:
    bool hasPrev;
    bool hasNext;
    bool colors;
    int chainID;
    bool active;  // plays no part
    sf::Color fill;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case; without it the parameter would be printed as raw bytes.
void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << (c.hasPrev ? "prev" : "no prev") << ", " << (c.hasNext ? "next" : "no next") << ", colors "
         << (c.colors ? "on" : "off") << ", chain " << c.chainID << (c.active ? ", active" : "");
}

class StepGrowthBeadColor : public PanelTest, public testing::WithParamInterface<ColorCase> {};

TEST_P(StepGrowthBeadColor, EndsAreRedInnerBeadsShowTheirMolecule) {
    const ColorCase& c = GetParam();
    // The neighbours serve to make the links non-null, and are not linked back to the bead. They
    // are locals of the test, so the pointers stay valid through the call.
    Bead before(0, 0);
    Bead bead(2, 0);
    Bead after(4, 0);
    if (c.hasPrev) bead.prev = &before;
    if (c.hasNext) bead.next = &after;
    bead.chainID = c.chainID;
    bead.active = c.active;
    // BeadColor takes just the bead, so the switch has to be set through the global before the
    // call.
    useColors = c.colors;
    EXPECT_EQ(program.BeadColor(bead), c.fill);
}

// Chain 2 without links is still red, so the end rule comes before the chain colour. Number 6
// wraps to Blue (6 % 6 = 0) and 148 gives Yellow (148 % 6 = 4). The number -1 needs its own rule,
// since -1 % 6 is -1 in C++.
INSTANTIATE_TEST_SUITE_P(StepGrowth, StepGrowthBeadColor,
                         testing::Values(ColorCase{false, false, true, -1, false, sf::Color::Red},
                                         ColorCase{false, false, true, 2, false, sf::Color::Red},
                                         ColorCase{false, true, true, 0, false, sf::Color::Red},
                                         ColorCase{true, false, true, 0, false, sf::Color::Red},
                                         ColorCase{true, false, false, 0, false, sf::Color::Red},
                                         ColorCase{true, true, true, 0, false, sf::Color::Blue},
                                         ColorCase{true, true, true, 1, false, sf::Color::Cyan},
                                         ColorCase{true, true, true, 2, false, sf::Color::Green},
                                         ColorCase{true, true, true, 3, false, sf::Color::Magenta},
                                         ColorCase{true, true, true, 4, false, sf::Color::Yellow},
                                         ColorCase{true, true, true, 5, false, sf::Color::Black},
                                         ColorCase{true, true, true, 6, false, sf::Color::Blue},
                                         ColorCase{true, true, true, 148, true, sf::Color::Yellow},
                                         ColorCase{true, true, true, -1, false, sf::Color::White},
                                         ColorCase{true, true, false, 3, false, sf::Color::White},
                                         ColorCase{true, true, false, 3, true, sf::Color::White}));

}  // namespace
