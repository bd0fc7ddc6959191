#pragma once

// One press on a parameter button, from a given value: the callback keeps the
// value in its limits on its own, and the labels follow at the refresh. The
// test is compiled into both programs' panel tests; each instantiates
// ParameterLimits with its own table of cases.
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "tests/apps/PanelTestSupport.hpp"

class LimitCase {
public:
    const char* button;
    int* value;
    const char* label;
    int before;
    int after;
    std::optional<int> beads = std::nullopt;  // N_Beads while pressing, where a limit follows it
};

// "B+10" from 295, the first case, is named BPlus10From295_0.
std::string LimitCaseName(const testing::TestParamInfo<LimitCase>& caseInfo);
void PrintTo(const LimitCase& c, std::ostream* os);

class ParameterLimits : public PanelTest, public testing::WithParamInterface<LimitCase> {};
