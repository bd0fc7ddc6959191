/*
 * Sets a value, clicks its button and checks the value and its label on both sides of the refresh.
 */
#include "tests/apps/ParameterLimitTest.hpp"

#include "frame/ApplicationGlobals.hpp"

std::string LimitCaseName(const testing::TestParamInfo<LimitCase>& caseInfo) {
    std::string name;
    // GoogleTest names take no signs, so '+' and '-' are spelled out; the index separates cases
    // with the same button and start value.
    for (const char* p = caseInfo.param.button; *p; ++p)
        name += *p == '+' ? std::string("Plus") : *p == '-' ? std::string("Minus") : std::string(1, *p);
    return name + "From" + std::to_string(caseInfo.param.before) + "_" + std::to_string(caseInfo.index);
}

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.button << " from " << c.before; }

TEST_P(ParameterLimits, CallbackKeepsTheValueInItsLimitsAndTheRefreshShowsIt) {
    const LimitCase& c = GetParam();
    // Set before the click, since the callback may read it as its limit.
    if (c.beads) N_Beads = *c.beads;
    *c.value = c.before;
    const std::string shown = LabelText(c.label);
    ClickOn(c.button);  // the callback keeps to the limit on its own
    EXPECT_EQ(*c.value, c.after);
    EXPECT_EQ(LabelText(c.label), shown);  // labels follow only in the refresh
    program.RefreshPanel();
    EXPECT_EQ(*c.value, c.after);
    EXPECT_EQ(LabelText(c.label), std::to_string(c.after));
}
