/*
 * Builds box states by hand: AddBead appends to the simulation's list, Bond joins two beads, and
 * AddChain combines both. The two query functions read the links back.
 */
#include "tests/support/BeadBox.hpp"

Bead* AddBead(Simulation& sim, double x, double y, int chainID, bool active) {
    Bead* bead = new Bead(x, y);
    bead->chainID = chainID;
    bead->active = active;
    sim.beads.push_back(bead);
    sim.nBeads = static_cast<int>(sim.beads.size());
    return bead;
}

// Former partners are not updated, so `from` needs a free `next` and `to` a free `prev`.
void Bond(Bead* from, Bead* to) {
    from->next = to;
    to->prev = from;
}

Bead* AddChain(Simulation& sim, std::initializer_list<Point> points) {
    // An empty list adds nothing and returns null.
    Bead* first = nullptr;
    Bead* last = nullptr;
    for (const Point& p : points) {
        Bead* bead = AddBead(sim, p.x, p.y);
        if (last) Bond(last, bead);
        if (!first) first = bead;
        last = bead;
    }
    return first;
}

int CountBonds(const Simulation& sim) {
    int bonds = 0;
    for (const Bead* bead : sim.beads)
        if (bead->next) ++bonds;
    return bonds;
}

bool BondsAreSymmetric(const Simulation& sim) {
    for (const Bead* bead : sim.beads) {
        if (bead->next && bead->next->prev != bead) return false;
        if (bead->prev && bead->prev->next != bead) return false;
    }
    return true;
}
