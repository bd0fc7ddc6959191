// Chain growth: initiators start chains, a reactive end captures one free bead
// at a time at the bond distance and hands its reactivity on, and a reactive
// end terminates when a termination draw succeeds.
#include <algorithm>
#include <cmath>

#include "RandomHelper.hpp"
#include "Simulation.hpp"
#include "SimulationConstants.hpp"

const bool Simulation::ignoresAnglesByDefault = false;

bool Simulation::Initialize(int beadCount, int initiatorCount) {
    DeleteBeads();
    // A caller asking for more initiators than beads gets one per bead.
    nInitiators = std::clamp(initiatorCount, 0, std::max(beadCount, 0));
    for (int i = 0; i < beadCount; ++i) PlaceRandomBead();
    for (int j = 0; j < nInitiators; ++j) {
        beads[j]->active = true;
        beads[j]->chainID = j;
    }
    return true;
}

void Simulation::SetProbabilities(float initiationEnergy, float terminationProbability) {
    probBond = static_cast<float>(std::pow(constants::euler, initiationEnergy / -constants::energyScale));
    probUnbond = terminationProbability;
}

namespace {

// Bonds `free` to the reactive end `end` and hands the reactivity on. From the
// second bond on, the new bead goes on the straight continuation of the chain,
// on the stored coordinates, neither minimum-imaged nor wrapped.
void Capture(Bead* end, Bead* free) {
    end->next = free;
    free->prev = end;
    end->active = false;
    free->active = true;
    free->chainID = end->chainID;
    if (const Bead* p = end->prev) {
        free->x = 2 * end->x - p->x;
        free->y = 2 * end->y - p->y;
    }
}

}  // namespace

void Simulation::TryBonding() {
    for (int i = 0; i < nBeads; ++i) {
        Bead* q = beads[i];
        if (!q->active) continue;
        if (!q->next) {
            if (!q->prev && uniform(twister) > probBond) continue;  // initiation failed
            for (Bead* c : beads) {
                if (c->chainID != -1) continue;
                const double d2 = SquaredDistance(q->x, q->y, c->x, c->y);
                if (std::fabs(constants::contactDistanceSquared - d2) < constants::contactTolerance) {
                    Capture(q, c);  // the first free bead in index order, not the nearest
                    break;
                }
            }
        }
        if (q->active && q->prev && probUnbond > uniform(twister)) q->active = false;
    }
}
