// Step growth: every bead is a monomer. A chain end bonds to the start of
// another chain at contact unless that closes a ring, and every bond breaks
// again with probability probUnbond per pass.
#include <cmath>

#include "RandomHelper.hpp"
#include "Simulation.hpp"
#include "SimulationConstants.hpp"

const bool Simulation::ignoresAnglesByDefault = true;

Simulation::Simulation(double sizeX, double sizeY) : SizeX(sizeX), SizeY(sizeY), ignoreAngles(ignoresAnglesByDefault) {}

bool Simulation::Initialize(int beadCount) {
    DeleteBeads();
    PlaceRandomBeads(beadCount);
    return true;
}

void Simulation::SetProbabilities(float bondingEnergy, float unbondingSetting) {
    probBond =
        static_cast<float>(std::pow(constants::euler, static_cast<double>(bondingEnergy) / -constants::energyScale));
    if (unbondingSetting == 0.0f) {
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

// The chain start that the end b bonds to: the first bead in index order
// that is not b, has no prev, is in contact, and does not start b's own chain
// (a ring); or none. The candidates do not change during one search.
Bead* Simulation::FirstBondable(Bead* b, bool useGrid) {
    if (!useGrid) {
        for (Bead* c : beads)
            if (c != b && !c->prev && geometry::InContact(SquaredDistance(b->x, b->y, c->x, c->y)) && CheckChain(c, b))
                return c;
        return nullptr;
    }
    const int first = contactGrid.LowestNear(b->x, b->y, [&](const ContactGrid::Entry& e) {
        if (!geometry::InContact(SquaredDistance(b->x, b->y, e.x, e.y))) return false;
        Bead* c = beads[e.index];
        return c != b && !c->prev && CheckChain(c, b);
    });
    return first >= 0 ? beads[first] : nullptr;
}

void Simulation::TryBonding() {
    const bool useGrid = contactGrid.Prepare(SizeX, SizeY, static_cast<int>(beads.size()));
    if (useGrid) contactGrid.Build(beads, [](const Bead&) { return true; });
    // How many beads ahead the searches' memory is asked for, in worlds whose
    // grid and beads outgrow the processor's own cache (about 10,000 beads);
    // a smaller world stays in the cache and the hints would only cost.
    constexpr int boundsAhead = 16;
    constexpr int entriesAhead = 8;
    constexpr int hintedFrom = 10000;
    const int searched = useGrid && beads.size() >= hintedFrom ? static_cast<int>(beads.size()) : 0;
    for (int i = 0; i < nBeads; ++i) {
        if (i + boundsAhead < searched) {
            const Bead* ahead = beads[i + boundsAhead];
            if (!ahead->next) contactGrid.PrefetchBounds(ahead->x, ahead->y);
        }
        if (i + entriesAhead < searched) {
            const Bead* ahead = beads[i + entriesAhead];
            if (!ahead->next) contactGrid.PrefetchEntries(ahead->x, ahead->y);
        }
        Bead* b = beads[i];
        if (!b->next) {
            Bead* c = FirstBondable(b, useGrid);
            if (!c) continue;  // no bond, no draw
            b->next = c;
            c->prev = b;
        }
        if (static_cast<double>(probUnbond) > uniform(twister)) {
            b->next->prev = nullptr;
            b->next = nullptr;
        }
    }
}
