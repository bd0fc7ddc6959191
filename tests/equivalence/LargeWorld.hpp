#pragma once

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "tests/equivalence/TwinRun.hpp"

// A world of the size where the reaction passes switch to the cell lists of
// large worlds (10,000 beads), at the programs' density (300 beads in
// 60 x 60), in a square box or in a thin one `across` box units wide.
class LargeWorld {
public:
    const char* name;
    int beads;
    double across;  // 0: square
    unsigned seed;

    double Area() const { return beads * 3600.0 / 300; }
    double SizeX() const { return across > 0 ? across : std::sqrt(Area()); }
    double SizeY() const { return across > 0 ? Area() / across : std::sqrt(Area()); }
};

inline void PrintTo(const LargeWorld& world, std::ostream* out) { *out << world.name; }

// Around the threshold, and thin boxes of three, two and one cells across
// (the last two scan every bead instead).
inline std::vector<LargeWorld> LargeWorlds() {
    return {{"Below", 9999, 0, 1},
            {"AtThreshold", 10000, 0, 2},
            {"Above", 12000, 0, 3},
            {"ThreeCellsAcross", 10000, 6.5, 4},
            {"TwoCellsAcross", 10000, 4.5, 5},
            {"OneCellAcross", 10000, 3, 6}};
}

// Clusters of `beads` beads in a sizeX x sizeY box, laid out by
// build(start, gen, beads, sizeX, sizeY) from a generator seeded with
// layoutSeed and then changed by edit(start), run as
// PassRoundsDifference(2, ...) from the stream seeded with streamSeed: the
// first difference, or "".
template <class Build, class Edit, class ReferencePass>
std::string ClusterRoundsDifference(double sizeX, double sizeY, int beads, unsigned layoutSeed, unsigned streamSeed,
                                    Build build, Edit edit, ReferencePass referencePass) {
    std::mt19937 gen(layoutSeed);
    Simulation start(sizeX, sizeY);
    build(start, gen, beads, sizeX, sizeY);
    edit(start);
    TwinRun twins(start, RandomState::Seeded(streamSeed));
    return twins.PassRoundsDifference(2, referencePass, ProductPass);
}

// The same for the clusters of `world`, laid out from the world's own seed.
template <class Build, class Edit, class ReferencePass>
std::string LargeClustersDifference(const LargeWorld& world, unsigned streamSeed, Build build, Edit edit,
                                    ReferencePass referencePass) {
    return ClusterRoundsDifference(world.SizeX(), world.SizeY(), world.beads, world.seed, streamSeed, build, edit,
                                   referencePass);
}

// The clusters of 10,000 beads in a box of 346 x 346 (about the programs'
// density) with bead 5000 moved to x = 3e6, a coordinate too large for the
// cell list's single-precision first test, run as ClusterRoundsDifference:
// the first difference, or "".
template <class Build, class ReferencePass>
std::string FarBeadClustersDifference(Build build, ReferencePass referencePass) {
    const auto farBead = [](Simulation& start) { start.beads[5000]->x = 3e6; };
    return ClusterRoundsDifference(346, 346, 10000, 7, 107, build, farBead, referencePass);
}

// Leaves a world as it was laid out.
inline void AsLaidOut(Simulation&) {}

// Twins of a run of the programs' kind in `world`: set up by setUp(start)
// from the stream seeded with streamSeed, then grown by the product for 300
// Steps with a pass every 100. Both copies go on from the stream as the
// growth left it.
template <class SetUp>
TwinRun GrownTwins(const LargeWorld& world, unsigned streamSeed, SetUp setUp) {
    RandomState::Seeded(streamSeed).Install();
    Simulation start(world.SizeX(), world.SizeY());
    setUp(start);
    for (int step = 1; step <= 300; ++step) {
        start.Step();
        if (step % 100 == 0) start.TryBonding();
    }
    return TwinRun(start, RandomState::Capture());
}
