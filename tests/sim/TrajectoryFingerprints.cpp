// The trajectories of one model, as fingerprints of its world: for each of
// ten seeds, a world of 300 beads in the 60 x 60 box started as the
// program's panel starts it, then 10,000 Brownian steps with a reaction pass
// after the first and every 100th step, the programs' schedule; a line
// "SEED STEP FINGERPRINT" (sim/WorldFingerprint.hpp) after the first pass
// and every 100 steps. Built for each model (TAVIR_CHAIN_GROWTH or not), by
// the tree's compiler and by a second one (tests/sim/second_compiler), so
// that a test can find the same lines from both: a difference in the order
// in which arguments are evaluated, or in how an expression is rounded,
// shows as a line that differs.
#include <cstdio>

#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "sim/WorldFingerprint.hpp"

namespace {

// The chances the panels give: chain growth with initiators that start
// soon and ends that terminate (angles on), step growth with unbonding.
void Start(Simulation& world) {
#ifdef TAVIR_CHAIN_GROWTH
    world.Initialize(300, 20);
    world.SetProbabilities(10.0f, static_cast<float>(60 / 10000.0));
#else
    world.Initialize(300);
    world.SetProbabilities(50.0f, 40.0f);
#endif
}

}  // namespace

int main() {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        twister.seed(seed);
        normal.reset();
        uniform.reset();
        Simulation world(60, 60);
        Start(world);
        for (long step = 1; step <= 10000; ++step) {
            world.Step();
            if (step == 1 || step % 100 == 0) world.TryBonding();
            if (step == 1 || step % 100 == 0)
                std::printf("%u %ld %s\n", seed, step, FingerprintText(WorldFingerprint(world)).c_str());
        }
    }
    return 0;
}
