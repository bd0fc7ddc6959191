/*
 * Checks which words of a command line are kept when it is reduced to what decides the results of
 * a run. The kept words stay in their order and spelling, so they can be parsed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/run/RunArguments.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using Args = std::vector<std::string>;

struct ArgumentsCase {
    std::string name;
    Args given;
    Args kept;
};

class RunArgumentsOf : public testing::TestWithParam<ArgumentsCase> {};

// What a merge parses again must not depend on where or how a part ran.
TEST_P(RunArgumentsOf, DropOnlyWhereAndHowAPartRuns) { EXPECT_EQ(RunArguments(GetParam().given), GetParam().kept); }

// An option with a value goes together with the next word, so part3 leaves with --out, while a
// flag takes only itself: --watch must not swallow --replicas. The name ends at an equals sign,
// which is why --jobs=4 goes and --jobsite=2 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunArgumentsOf,
    testing::Values(
        ArgumentsCase{"Nothing", {}, {}},
        ArgumentsCase{"WhatIsRunStays",
                      {"--beads", "60", "--sweep", "unbonding=0,50", "--plots", "none", "--seed=3"},
                      {"--beads", "60", "--sweep", "unbonding=0,50", "--plots", "none", "--seed=3"}},
        ArgumentsCase{"OptionsWithValues",
                      {"--out", "part3", "--shard", "3/7", "--jobs", "4", "--energy", "20"},
                      {"--energy", "20"}},
        ArgumentsCase{
            "OptionsWithValuesInOneWord", {"--out=part3", "--shard=3/7", "--jobs=4", "--energy=20"}, {"--energy=20"}},
        ArgumentsCase{"Flags",
                      {"--resume", "--resume-or-start", "--force", "--progress", "--quiet", "--watch", "--replicas",
                       "8"},
                      {"--replicas", "8"}},
        // Only whole option names: --outline would be another option.
        ArgumentsCase{"NamesThatOnlyBeginAlike", {"--outline", "--jobsite=2"}, {"--outline", "--jobsite=2"}}),
    CaseName());

}  // namespace
