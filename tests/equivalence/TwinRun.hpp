#pragma once

#include <string>

#include "Simulation.hpp"
#include "WorldState.hpp"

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
