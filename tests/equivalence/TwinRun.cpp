/*
 * Both worlds and both streams begin as equal copies of one start, so a difference found later
 * stems from the operations run on them, not from the set-up.
 */
#include "tests/equivalence/TwinRun.hpp"

#include "tests/equivalence/ReferenceModel.hpp"

TwinRun::TwinRun(const Simulation& start, const RandomState& random)
    : reference(start.SizeX, start.SizeY),
      product(start.SizeX, start.SizeY),
      referenceRandom(random),
      productRandom(random) {
    CopyWorld(start, reference);
    CopyWorld(start, product);
}

std::string TwinRun::Difference() const {
    return FirstDifference(WorldState::Of(reference, referenceRandom), WorldState::Of(product, productRandom));
}

void TwinRun::StepBoth() {
    Advance(reference::Step, [](Simulation& sim) { sim.Step(); });
}
