// Step growth: every bead is a monomer. A chain end bonds to the start of
// another chain at contact unless that closes a ring, and every bond breaks
// again with probability probUnbond per pass.
#include <cmath>

#include "RandomHelper.hpp"
#include "Simulation.hpp"
#include "SimulationConstants.hpp"

const bool Simulation::ignoresAnglesByDefault = true;

bool Simulation::Initialize(int beadCount) {
    DeleteBeads();
    for (int i = 0; i < beadCount; ++i) PlaceRandomBead();
    return true;
}

void Simulation::SetProbabilities(float bondingEnergy, float unbondingSetting) {
    probBond = static_cast<float>(std::pow(constants::euler, static_cast<double>(bondingEnergy) / -constants::energyScale));
    if (unbondingSetting == 0.0) {
        probUnbond = 0;  // the setting 0 switches unbonding off
        return;
    }
    const float t = unbondingSetting - 100.0f;  // single precision
    probUnbond = static_cast<float>(std::pow(constants::euler, static_cast<double>(t) / constants::energyScale));
}

bool Simulation::CheckChain(Bead* start, Bead* target) {
    for (const Bead* p = start->next; p; p = p->next)
        if (p == target) return false;
    return true;
}

void Simulation::TryBonding() {
    for (int i = 0; i < nBeads; ++i) {
        Bead* b = beads[i];
        if (!b->next) {
            for (Bead* c : beads) {
                if (c == b || c->prev) continue;
                const double d2 = SquaredDistance(b->x, b->y, c->x, c->y);
                if (!(std::fabs(constants::contactDistanceSquared - d2) < constants::contactTolerance)) continue;
                if (!CheckChain(c, b)) continue;  // c starts b's own chain: a ring
                b->next = c;
                c->prev = b;
                break;
            }
            if (!b->next) continue;  // no bond, no draw
        }
        if (static_cast<double>(probUnbond) > uniform(twister)) {
            b->next->prev = nullptr;
            b->next = nullptr;
        }
    }
}
