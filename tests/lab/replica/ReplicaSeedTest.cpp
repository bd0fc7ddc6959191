// A replica's random stream comes from (seed, replica) alone: nothing drawn
// before, no value a distribution kept, and every bit of both numbers counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lab/replica/ReplicaSeed.hpp"
#include "sim/RandomHelper.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// The next draws of both distributions, interleaved as a replica's run takes them.
std::vector<double> Draws() {
    std::vector<double> values;
    for (int i = 0; i < 20; ++i) {
        values.push_back(normal(twister));
        values.push_back(uniform(twister));
    }
    return values;
}

std::vector<double> DrawsOf(std::uint64_t seed, int replica) {
    SeedReplica(seed, replica);
    return Draws();
}

struct SeedCase {
    std::string name;
    std::uint64_t seed;
    int replica;
    std::uint64_t otherSeed;  // a seed that differs from it in one place
    int otherReplica;
};

class ReplicaSeeding : public ::testing::TestWithParam<SeedCase> {};

TEST_P(ReplicaSeeding, DependsOnTheSeedAndReplicaAlone) {
    const SeedCase& c = GetParam();
    const std::vector<double> first = DrawsOf(c.seed, c.replica);
    // Another replica's draws, and a normal value kept for the next draw,
    // change nothing of the replica seeded after them.
    SeedReplica(c.otherSeed, c.otherReplica);
    normal(twister);
    uniform(twister);
    EXPECT_EQ(DrawsOf(c.seed, c.replica), first);
    EXPECT_NE(DrawsOf(c.otherSeed, c.otherReplica), first);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, ReplicaSeeding,
    ::testing::Values(SeedCase{"another_replica", 1, 0, 1, 1},
                      SeedCase{"upper_half_of_the_seed", 1, 0, 1 + (1ull << 32), 0},
                      SeedCase{"lowest_bit_of_the_seed", 42, 3, 43, 3},
                      SeedCase{"largest_seed", 18446744073709551615ull, 7, 18446744073709551615ull, 8},
                      SeedCase{"seed_zero", 0, 0, 1ull << 63, 0}),
    CaseName());

}  // namespace
