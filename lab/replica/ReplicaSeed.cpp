#include "lab/replica/ReplicaSeed.hpp"

#include <random>

#include "sim/RandomHelper.hpp"

void SeedReplica(std::uint64_t seed, int replica) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xffffffffu), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(replica)};
    twister.seed(sequence);
    // The distributions keep state between draws (the normal one holds a
    // second value): forget it, so nothing carries over from another replica.
    normal.reset();
    uniform.reset();
}
