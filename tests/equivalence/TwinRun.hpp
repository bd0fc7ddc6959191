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

    std::string Difference() const;
};
