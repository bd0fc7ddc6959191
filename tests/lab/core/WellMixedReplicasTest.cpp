#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/core/LabSettings.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Which well-mixed replicas run beside each box replica: by default ten to
// each, in a block of their own; with a count of their own, dealt over the
// box replicas in turn. Expected lists counted by hand.
struct WellMixedDealing {
    std::string name;
    int boxReplicas;
    int wellMixedReplicas;  // the option; 0 when left out
    bool perBoxReplica;
    int total;
    std::vector<std::vector<int>> ofBoxReplica;
};

class WellMixedReplicasTest : public testing::TestWithParam<WellMixedDealing> {};

TEST_P(WellMixedReplicasTest, DealtToTheBoxReplicas) {
    const WellMixedDealing& c = GetParam();
    LabSettings settings;
    settings.replicas = c.boxReplicas;
    settings.wellMixedReplicas = c.wellMixedReplicas;
    EXPECT_EQ(settings.WellMixedPerBoxReplica(), c.perBoxReplica);
    EXPECT_EQ(settings.WellMixedReplicas(), c.total);
    for (int r = 0; r < c.boxReplicas; ++r)
        EXPECT_EQ(WellMixedReplicasOf(settings, r), c.ofBoxReplica[static_cast<std::size_t>(r)]) << "box replica " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, WellMixedReplicasTest,
    testing::Values(WellMixedDealing{"TenToEachByDefault",
                                     2,
                                     0,
                                     true,
                                     20,
                                     {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}},
                    WellMixedDealing{"ACountOfTheirOwnDealtInTurn", 2, 5, false, 5, {{0, 2, 4}, {1, 3}}},
                    WellMixedDealing{"FewerThanTheBoxReplicas", 3, 2, false, 2, {{0}, {1}, {}}},
                    WellMixedDealing{"OneEach", 3, 3, false, 3, {{0}, {1}, {2}}}),
    CaseName());

}  // namespace
