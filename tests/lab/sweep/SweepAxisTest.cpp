/*
 * Checks how the text of a --sweep option becomes an axis of values, and how axes combine into the
 * list of settings to run. Parsing is covered by two tables, one of accepted texts with their
 * values, one of refused texts with a part of the message. The grid tests build their axes
 * directly, so they do not depend on the parser. Values are texts from the parsed axis through to
 * the overrides and folder names.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lab/sweep/SweepAxis.hpp"
#include "lab/sweep/SweepGrid.hpp"
#include "tests/lab/support/TextRefusals.hpp"

namespace {

// A name outside this list is refused. The order matters as well: the "seeds" row expects a
// message whose list of options begins "(beads, energy".
const std::vector<std::string> options = {"beads", "energy", "unbonding", "max-angle"};

struct AxisCase {
    std::string text;
    std::string name;
    // Texts, not numbers, so that the comparison sees how a value is written: 0.30000000000000004
    // would fail where "0.3" is expected.
    std::vector<std::string> values;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AxisCase. Without it a failing row would print as raw bytes.
void PrintTo(const AxisCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SweepAxisParse : public testing::TestWithParam<AxisCase> {};

TEST_P(SweepAxisParse, GivesTheValuesWorkedOutByHand) {
    const SweepAxis axis = ParseSweepAxis(GetParam().text, options);
    EXPECT_EQ(axis.name, GetParam().name);
    EXPECT_EQ(axis.values, GetParam().values);
}

// A range includes its stop when the steps land on it: 0.5:1:0.25 is (1 - 0.5) / 0.25 = 2 steps,
// hence three values. A range writes its values anew, so 1e1 comes out as "10", whereas a list
// keeps its items in the order given, 30 before -5.5.
INSTANTIATE_TEST_SUITE_P(Axes, SweepAxisParse,
                         testing::Values(AxisCase{"unbonding=0,25,50", "unbonding", {"0", "25", "50"}},
                                         AxisCase{"energy=50", "energy", {"50"}},
                                         AxisCase{"max-angle=30,-5.5", "max-angle", {"30", "-5.5"}},
                                         AxisCase{"energy=10:40:10", "energy", {"10", "20", "30", "40"}},
                                         // The stop is not on the grid: the last value is the one below it.
                                         AxisCase{"beads=100:250:100", "beads", {"100", "200"}},
                                         AxisCase{"energy=5:5:1", "energy", {"5"}},
                                         // Three tenths is 2.9999999999999996 steps of 0.1 in binary: still included,
                                         // and written as typed rather than as 0.30000000000000004.
                                         AxisCase{"energy=0:0.3:0.1", "energy", {"0", "0.1", "0.2", "0.3"}},
                                         AxisCase{"unbonding=0.5:1:0.25", "unbonding", {"0.5", "0.75", "1"}},
                                         AxisCase{"energy=-1:1:1", "energy", {"-1", "0", "1"}},
                                         AxisCase{"energy=1e1:3e1:1e1", "energy", {"10", "20", "30"}}));

class SweepAxisRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SweepAxisRefusal, NamesTheProblemOnOneLine) {
    // RefusalMessage catches only std::invalid_argument, so another exception type fails the test
    // too. An accepted text yields "", which also fails the first two checks below.
    const std::string message =
        RefusalMessage([](const std::string& text) { ParseSweepAxis(text, options); }, GetParam().text);
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    // With position 0, rfind can match only at the start, so this asks for the prefix, not for its
    // presence somewhere in the message.
    EXPECT_EQ(message.rfind("--sweep: ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Repeats are matched as numbers, so 1.0 after 1 is a duplicate, quoted as typed. 1e999 is beyond
// the range of a double and is refused like inf. 0:100000:1 would give 100001 values against the
// limit of 1000.
INSTANTIATE_TEST_SUITE_P(
    Axes, SweepAxisRefusal,
    testing::Values(RefusalCase{"unbonding", "is not NAME=v1,v2,... or NAME=start:stop:step"},
                    RefusalCase{"=1,2", "no option name"},
                    RefusalCase{"seeds=1,2", "'seeds' is not a numeric option of this program (beads, energy"},
                    RefusalCase{"--energy=1", "'--energy' is not a numeric option"},
                    RefusalCase{"energy=", "no values"}, RefusalCase{"energy=1,,2", "an empty value"},
                    RefusalCase{"energy=1,", "an empty value"}, RefusalCase{"energy=1,x", "'x' is not a finite number"},
                    RefusalCase{"energy=12abc", "'12abc' is not a finite number"},
                    RefusalCase{"energy= 1", "' 1' is not a finite number"},
                    RefusalCase{"energy=nan", "'nan' is not a finite number"},
                    RefusalCase{"energy=inf", "'inf' is not a finite number"},
                    RefusalCase{"energy=1e999", "'1e999' is not a finite number"},
                    RefusalCase{"energy=1,2,1", "the value 1 is given twice"},
                    RefusalCase{"energy=1,1.0", "the value 1.0 is given twice"},
                    RefusalCase{"energy=1:2", "'1:2' is not start:stop:step"},
                    RefusalCase{"energy=1:2:3:4", "is not start:stop:step"},
                    RefusalCase{"energy=1:x:1", "'x' is not a finite number"},
                    RefusalCase{"energy=1:2:0", "the step of start:stop:step must be above 0"},
                    RefusalCase{"energy=1:2:-1", "the step of start:stop:step must be above 0"},
                    RefusalCase{"energy=3:1:1", "the stop of start:stop:step is below its start"},
                    RefusalCase{"energy=0:100000:1", "gives more than 1000 values"}));

// The last axis runs fastest: with three unbonding values, entry i has energy number i / 3 and
// unbonding number i % 3, both counted from 0.
TEST(SweepGrid, IsTheProductWithTheFirstAxisSlowest) {
    const std::vector<SweepPoint> grid =
        SweepGrid({SweepAxis{"energy", {"10", "20"}}, SweepAxis{"unbonding", {"0", "50", "100"}}});
    const std::vector<std::string> expected = {"energy=10_unbonding=0",   "energy=10_unbonding=50",
                                               "energy=10_unbonding=100", "energy=20_unbonding=0",
                                               "energy=20_unbonding=50",  "energy=20_unbonding=100"};
    // Stops the test on a wrong size, since the loop indexes expected by the length of grid.
    ASSERT_EQ(grid.size(), expected.size());
    for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(grid[i].FolderName(), expected[i]);
    // Entry 4 has 4 / 3 = 1 and 4 % 3 = 1, so the second energy, 20, and the second unbonding, 50.
    // The overrides keep the order of the axes.
    ASSERT_EQ(grid[4].overrides.size(), 2u);
    EXPECT_EQ(grid[4].overrides[0], (std::pair<std::string, std::string>{"energy", "20"}));
    EXPECT_EQ(grid[4].overrides[1], (std::pair<std::string, std::string>{"unbonding", "50"}));
}

TEST(SweepGrid, WithoutAxesIsOneSettingInTheRunFolderItself) {
    const std::vector<SweepPoint> grid = SweepGrid({});
    // The product of no axes has one element, the empty combination, so a run without a sweep
    // still has its one setting.
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_TRUE(grid[0].overrides.empty());
    EXPECT_EQ(grid[0].FolderName(), "");
}

TEST(SweepGrid, RefusesAnOptionSweptTwice) {
    // The two energy axes have beads between them, so a check of neighbouring axes alone would not
    // find the repeat.
    EXPECT_THROW(SweepGrid({SweepAxis{"energy", {"1"}}, SweepAxis{"beads", {"2"}}, SweepAxis{"energy", {"3"}}}),
                 std::invalid_argument);
}

TEST(SweepGrid, RefusesAGridTooLargeToRun) {
    // One axis of 1000 values is still within the limit the parser sets for a range, but two
    // multiply to 1,000,000 settings, so the grid needs a limit of its own.
    const SweepAxis wide{"energy", std::vector<std::string>(1000, "1")};
    const SweepAxis alsoWide{"beads", std::vector<std::string>(1000, "1")};
    EXPECT_THROW(SweepGrid({wide, alsoWide}), std::invalid_argument);
}

}  // namespace
