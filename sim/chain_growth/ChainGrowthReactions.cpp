// Chain growth: initiators start chains, a reactive end captures one free bead
// at a time at the bond distance and hands its reactivity on, and a reactive
// end terminates when a termination draw succeeds.
#include <algorithm>
#include <cmath>

#include "RandomHelper.hpp"
#include "Simulation.hpp"
#include "SimulationConstants.hpp"

const bool Simulation::ignoresAnglesByDefault = false;

Simulation::Simulation(double sizeX, double sizeY) : SizeX(sizeX), SizeY(sizeY), ignoreAngles(ignoresAnglesByDefault) {}

bool Simulation::Initialize(int beadCount, int initiatorCount) {
    DeleteBeads();
    // A caller asking for more initiators than beads gets one per bead.
    nInitiators = std::clamp(initiatorCount, 0, std::max(beadCount, 0));
    PlaceRandomBeads(beadCount);
    for (int j = 0; j < nInitiators; ++j) {
        beads[j]->active = true;
        beads[j]->chainID = j;
    }
    return true;
}

void Simulation::SetProbabilities(float initiationEnergy, float terminationProbability) {
    probBond =
        static_cast<float>(std::pow(constants::euler, static_cast<double>(initiationEnergy) / -constants::energyScale));
    probUnbond = terminationProbability;
}

namespace {

// Bonds `free` to the reactive end `end` and hands the reactivity on. From the
// second bond on, the new bead goes on the straight continuation of the chain,
// 2 end - prev on the stored coordinates, wrapped into the box at once: the
// same point modulo the box, and every bead stays in the box. Left one box
// length outside, the bead would freeze with its captor for good if the
// captor moved back across the same edge first: their coordinates would then
// differ by almost two box lengths, which the single correction of the minimum
// image cannot reduce, and each bond test would read a bond of about one box
// length.
void Capture(Simulation& sim, Bead* end, Bead* free) {
    end->next = free;
    free->prev = end;
    end->active = false;
    free->active = true;
    free->chainID = end->chainID;
    if (const Bead* p = end->prev) {
        free->x = 2 * end->x - p->x;
        free->y = 2 * end->y - p->y;
        sim.ApplyPeriodicity(free->x, free->y);
    }
}

}  // namespace

// The free bead that q captures: the first one in index order within capture
// range, or none. The grid holds the beads that were free when the pass
// began; a bead captured since then is no longer free and is skipped.
Bead* Simulation::FirstCapturable(const Bead* q, bool useGrid) {
    if (!useGrid) {
        for (Bead* c : beads)
            if (c->chainID == -1 && geometry::InContact(SquaredDistance(q->x, q->y, c->x, c->y))) return c;
        return nullptr;
    }
    const int first = contactGrid.LowestNear(q->x, q->y, [&](const ContactGrid::Entry& e) {
        return geometry::InContact(SquaredDistance(q->x, q->y, e.x, e.y)) && beads[e.index]->chainID == -1;
    });
    return first >= 0 ? beads[first] : nullptr;
}

void Simulation::TryBonding() {
    // Only the reactive ends search, a few among many beads, so the grid is
    // built more often than searched: one cell for every four beads.
    const bool useGrid = contactGrid.Prepare(SizeX, SizeY, static_cast<int>(beads.size()), 0.25);
    if (useGrid) contactGrid.Build(beads, [](const Bead& b) { return b.chainID == -1; });
    for (int i = 0; i < nBeads; ++i) {
        Bead* q = beads[i];
        if (!q->active) continue;
        if (!q->next) {
            if (!q->prev && uniform(twister) > static_cast<double>(probBond)) continue;  // initiation failed
            // The first free bead in index order, not the nearest.
            if (Bead* c = FirstCapturable(q, useGrid)) Capture(*this, q, c);
        }
        if (q->active && q->prev && static_cast<double>(probUnbond) > uniform(twister)) q->active = false;
    }
}
