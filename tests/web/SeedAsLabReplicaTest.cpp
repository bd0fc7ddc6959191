// The page's seeding is the lab's seeding of a replica: the same engine state
// and the same draws after it, whatever came before.
#include <cstdint>
#include <string>

#include "lab/replica/ReplicaSeed.hpp"
#include "sim/RandomHelper.hpp"
#include "tests/support/CaseName.hpp"
#include "web/PageSeed.hpp"

namespace {

class ReplicaCase {
public:
    std::string name;
    std::uint64_t seed;
    int replica;
};

// The next draws of both distributions, interleaved as a run takes them.
std::string Draws() {
    std::string text;
    for (int i = 0; i < 50; ++i) text += std::to_string(normal(twister)) + " " + std::to_string(uniform(twister)) + " ";
    return text;
}

class PageSeeding : public testing::TestWithParam<ReplicaCase> {};

TEST_P(PageSeeding, IsTheLabsSeedingOfTheReplica) {
    const ReplicaCase& c = GetParam();
    normal(twister);  // a kept second value, which both seedings drop
    SeedReplica(c.seed, c.replica);
    const BlockTwister lab = twister;
    const std::string labDraws = Draws();
    normal(twister);
    SeedAsLabReplica(c.seed, c.replica);
    EXPECT_TRUE(twister == lab);
    EXPECT_EQ(Draws(), labDraws);
}

INSTANTIATE_TEST_SUITE_P(Page, PageSeeding,
                         testing::Values(ReplicaCase{"zero", 0, 0}, ReplicaCase{"one", 1, 0},
                                         ReplicaCase{"upper_half_only", 1ull << 32, 0},
                                         ReplicaCase{"largest", 18446744073709551615ull, 0},
                                         ReplicaCase{"replica_three", 42, 3}),
                         CaseName());

TEST(PageSeeding, SeedsOfOneLowHalfDiffer) {
    SeedAsLabReplica(5, 0);
    const std::string low = Draws();
    SeedAsLabReplica(5 + (1ull << 32), 0);
    EXPECT_NE(Draws(), low);
}

}  // namespace
