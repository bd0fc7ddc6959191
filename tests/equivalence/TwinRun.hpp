#pragma once

#include <random>
#include <string>

#include "sim/Simulation.hpp"
#include "tests/equivalence/WorldState.hpp"

// Two copies of one world, each with its own copy of the random stream: the
// plain reference forms advance one, the product's operations the other.
class TwinRun {
public:
    Simulation reference;
    Simulation product;
    RandomState referenceRandom;
    RandomState productRandom;

    // Both copies start from `start` and from the stream `random`.
    TwinRun(const Simulation& start, const RandomState& random);

    template <class ReferenceOp, class ProductOp>
    void Advance(ReferenceOp referenceOp, ProductOp productOp) {
        referenceRandom.Install();
        referenceOp(reference);
        referenceRandom = RandomState::Capture();
        productRandom.Install();
        productOp(product);
        productRandom = RandomState::Capture();
    }

    // Both copies take one Step, the reference form and the product's.
    void StepBoth();

    // `steps` Steps with a pass after every 100th, compared after every pass:
    // the first difference, with the step it followed, or "".
    template <class ReferencePass, class ProductPass>
    std::string LongRunDifference(int steps, ReferencePass referencePass, ProductPass productPass) {
        for (int step = 1; step <= steps; ++step) {
            StepBoth();
            if (step % 100 != 0) continue;
            Advance(referencePass, productPass);
            const std::string difference = Difference();
            if (!difference.empty()) return "after step " + std::to_string(step) + ":\n" + difference;
        }
        return "";
    }

    // `rounds` times a pass, compared, then a Step: the first difference,
    // with the pass it followed, or "".
    template <class ReferencePass, class ProductPass>
    std::string PassRoundsDifference(int rounds, ReferencePass referencePass, ProductPass productPass) {
        for (int round = 0; round < rounds; ++round) {
            Advance(referencePass, productPass);
            const std::string difference = Difference();
            if (!difference.empty()) return "pass " + std::to_string(round) + ":\n" + difference;
            StepBoth();
        }
        return "";
    }

    std::string Difference() const;
};

// Twins of the 60 x 60 world that start(world) sets up with its draws from
// the stream seeded with `seed`; both copies go on from the stream as the
// set-up left it.
template <class Start>
TwinRun SeededTwins(unsigned seed, Start start) {
    RandomState::Seeded(seed).Install();
    Simulation world(60, 60);
    start(world);
    return TwinRun(world, RandomState::Capture());
}

// The linked model's own reaction pass, the product side of every comparison.
inline void ProductPass(Simulation& sim) { sim.TryBonding(); }

// `trials` worlds, each built by build(world, gen) from one generator seeded
// with `layoutSeed`, and run as PassRoundsDifference(3, ...) from the stream
// seeded with firstStreamSeed + trial: the first difference, with its trial,
// or "".
template <class Build, class ReferencePass>
std::string ClusterTrialsDifference(int trials, unsigned layoutSeed, unsigned firstStreamSeed, Build build,
                                    ReferencePass referencePass) {
    std::mt19937 gen(layoutSeed);
    for (int trial = 0; trial < trials; ++trial) {
        Simulation start(60, 60);
        build(start, gen);
        TwinRun twins(start, RandomState::Seeded(firstStreamSeed + static_cast<unsigned>(trial)));
        const std::string difference = twins.PassRoundsDifference(3, referencePass, ProductPass);
        if (!difference.empty()) return "trial " + std::to_string(trial) + ", " + difference;
    }
    return "";
}
