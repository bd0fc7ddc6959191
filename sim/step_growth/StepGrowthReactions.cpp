// Step growth: every bead is a monomer. A chain end bonds to the start of
// another chain at contact unless that closes a ring, and every bond breaks
// again with probability probUnbond per pass.
#include <algorithm>
#include <cmath>
#include <vector>

#include "sim/LargeWorldSize.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "sim/SimulationConstants.hpp"
#include "sim/step_growth/StepGrowthState.hpp"

const bool Simulation::ignoresAnglesByDefault = true;

Simulation::Simulation(double sizeX, double sizeY)
    : SizeX(sizeX), SizeY(sizeY), ignoreAngles(ignoresAnglesByDefault), modelState(std::make_unique<ModelState>()) {}

Simulation::~Simulation() { DeleteBeads(); }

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

namespace {

// The end b bonds to the chain start c.
void Join(Bead* b, Bead* c) {
    b->next = c;
    c->prev = b;
}

// The bond from b to its next breaks.
void Unbond(Bead* b) {
    b->next->prev = nullptr;
    b->next = nullptr;
}

}  // namespace

bool Simulation::CheckChain(Bead* start, Bead* target) {
    for (const Bead* p = start->next; p; p = p->next)
        if (p == target) return false;
    return true;
}

namespace {

// The chain start that the end b bonds to: the first bead in index order
// that is not b, has no prev, is in contact, and does not start b's own chain
// (a ring); or none. The candidates do not change during one search.
Bead* FirstBondable(Simulation& sim, ContactGrid& contactGrid, Bead* b, bool useGrid) {
    const std::vector<Bead*>& beads = sim.beads;
    if (!useGrid) {
        for (Bead* c : beads)
            if (c != b && !c->prev && geometry::InContact(sim.SquaredDistance(b->x, b->y, c->x, c->y)) &&
                sim.CheckChain(c, b))
                return c;
        return nullptr;
    }
    const int first = contactGrid.LowestNear(b->x, b->y, [&](const ContactGrid::Entry& e) {
        if (!geometry::InContact(sim.SquaredDistance(b->x, b->y, e.x, e.y))) return false;
        Bead* c = beads[e.index];
        return c != b && !c->prev && sim.CheckChain(c, b);
    });
    return first >= 0 ? beads[first] : nullptr;
}

bool FindContactsInCellOrder(Simulation& sim, ModelState& state);
void TryBondingFromContacts(Simulation& sim, ModelState& state);
void TryBondingWithGrid(Simulation& sim, ContactGrid& contactGrid, bool useGrid);

}  // namespace

void Simulation::TryBonding() {
    ModelState& state = *modelState;
    const int n = static_cast<int>(beads.size());
    // Up to 3 cells a bead: at the programs' density (a bead in 12 units^2)
    // the cells are as narrow as they may be (2.1), and a search reads some
    // 3 beads besides its own instead of 9 in cells of a bead each.
    constexpr double sortedCellsPerBead = 3;
    if (n >= largeWorldBeads && state.sortedGrid.Prepare(SizeX, SizeY, n, sortedCellsPerBead) &&
        FindContactsInCellOrder(*this, state)) {
        TryBondingFromContacts(*this, state);
        return;
    }
    TryBondingWithGrid(*this, state.contactGrid, state.contactGrid.Prepare(SizeX, SizeY, n));
}

namespace {

void TryBondingWithGrid(Simulation& sim, ContactGrid& contactGrid, bool useGrid) {
    const std::vector<Bead*>& beads = sim.beads;
    const int nBeads = sim.nBeads;
    const float probUnbond = sim.probUnbond;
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
            Bead* c = FirstBondable(sim, contactGrid, b, useGrid);
            if (!c) continue;  // no bond, no draw
            Join(b, c);
        }
        if (static_cast<double>(probUnbond) > uniform(twister)) Unbond(b);
    }
}

constexpr int manyContacts = -2;

// Bead i's bit among `bits`, as 0 or 1: whether it was a chain end at the
// start of the pass.
int EndBit(const std::vector<unsigned long long>& bits, int i) { return bits[i >> 6] >> (i & 63) & 1; }

// The beads that may touch each of the `ends` ends listed in endEntries:
// two places per end in contactSlots. The entries come in cell order, so the
// row of each end follows from the row of the one before.
void FindContactsOfEnds(ModelState& state, int ends) {
    const SortedContactGrid& sortedGrid = state.sortedGrid;
    const std::vector<int>& endEntries = state.endEntries;
    std::vector<int>& contactSlots = state.contactSlots;
    int row = 0;
    int rowEnd = sortedGrid.cellsX;
    for (int t = 0; t < ends; ++t) {
        const SortedContactGrid::Entry& e = sortedGrid.entries[endEntries[t]];
        while (e.cell >= rowEnd) {
            ++row;
            rowEnd += sortedGrid.cellsX;
        }
        int* slot = &contactSlots[2 * static_cast<size_t>(e.index)];
        const double x = static_cast<double>(e.x);
        const double y = static_cast<double>(e.y);
        // Without branches on what an entry holds, which no predictor can
        // guess: every entry is written to the next place, which moves on
        // only for a bead that may touch (the third place takes the rest).
        // A place past `found` is never read.
        int near[3] = {-1, -1, -1};
        int found = 0;
        const int column = e.cell - (rowEnd - sortedGrid.cellsX);
        auto search = [&](auto mayTouch) {
            sortedGrid.ForEachNearCell(column, row, [&](const SortedContactGrid::Entry& c) {
                const bool touch = (c.index != e.index) & mayTouch(c);
                near[std::min(found, 2)] = c.index;
                found += touch;
            });
        };
        if (sortedGrid.NeedsNoImageAround(column, row))
            search([&](const SortedContactGrid::Entry& c) { return sortedGrid.filter.MayTouchInBox(x, y, c.x, c.y); });
        else
            search([&](const SortedContactGrid::Entry& c) { return sortedGrid.MayTouch(x, y, c); });
        slot[0] = found > 2 ? manyContacts : found > 0 ? near[0] : -1;
        slot[1] = found > 1 ? near[1] : -1;
    }
}

// In a large world the searches go in two passes, since no bead moves during
// a pass and the set of ends that search is known at its start (a bead's
// next changes only at its own turn). First, in cell order, through memory
// that moves forward, the beads that may touch each end; then, in index
// order, the state-dependent test on those few. False when the grid cannot
// be used for this world (a coordinate too large for it).
bool FindContactsInCellOrder(Simulation& sim, ModelState& state) {
    const std::vector<Bead*>& beads = sim.beads;
    const int nBeads = sim.nBeads;
    SortedContactGrid& sortedGrid = state.sortedGrid;
    std::vector<unsigned long long>& endBits = state.endBits;
    std::vector<int>& contactSlots = state.contactSlots;
    std::vector<int>& endEntries = state.endEntries;
    const size_t n = beads.size();
    const size_t words = (n + 63) / 64;
    if (endBits.size() != words) endBits.resize(words);
    if (contactSlots.size() != 2 * n) contactSlots.resize(2 * n);
    for (unsigned long long& word : endBits) word = 0;
    const bool built = sortedGrid.Build(beads, [&](int i, const Bead& b) {
        // Half the beads are ends at conversion 0.5: no branch on which.
        endBits[i >> 6] |= static_cast<unsigned long long>(i < nBeads && !b.next) << (i & 63);
        return true;
    });
    if (!built) return false;
    // The places of the ends' entries first, without a branch: in a large
    // world, whether an entry is an end follows no pattern the processor
    // can learn, and a branch on it in the sweep below was mispredicted for
    // about every other end.
    if (endEntries.size() != n) endEntries.resize(n);
    int ends = 0;
    for (int k = 0; k < static_cast<int>(n); ++k) {
        endEntries[ends] = k;
        ends += EndBit(endBits, sortedGrid.entries[k].index);
    }
    FindContactsOfEnds(state, ends);
    return true;
}

// FirstBondable for the end at `index`, from the beads found in contact with
// it: the same bead, since every bead in contact is among them.
Bead* FirstBondableInContact(Simulation& sim, const ModelState& state, Bead* b, int index) {
    const std::vector<Bead*>& beads = sim.beads;
    const SortedContactGrid& sortedGrid = state.sortedGrid;
    auto bondable = [&](int j) {
        Bead* c = beads[j];
        return geometry::InContact(sim.SquaredDistance(b->x, b->y, c->x, c->y)) && !c->prev && sim.CheckChain(c, b);
    };
    const int* slot = &state.contactSlots[2 * static_cast<size_t>(index)];
    if (slot[0] == manyContacts) {
        int lowest = -1;
        sortedGrid.ForEachNearCell(sortedGrid.CellOf(b->x, b->y), [&](const SortedContactGrid::Entry& e) {
            if (e.index != index && (lowest < 0 || e.index < lowest) && bondable(e.index)) lowest = e.index;
        });
        return lowest >= 0 ? beads[lowest] : nullptr;
    }
    const int first = slot[1] >= 0 && slot[1] < slot[0] ? slot[1] : slot[0];
    const int second = first == slot[0] ? slot[1] : slot[0];
    if (first >= 0 && bondable(first)) return beads[first];
    if (second >= 0 && bondable(second)) return beads[second];
    return nullptr;
}

void TryBondingFromContacts(Simulation& sim, ModelState& state) {
    const std::vector<Bead*>& beads = sim.beads;
    const int nBeads = sim.nBeads;
    const float probUnbond = sim.probUnbond;
    const std::vector<unsigned long long>& endBits = state.endBits;
    const std::vector<int>& contactSlots = state.contactSlots;
    // The beads in contact with the ends a few indices ahead are asked for
    // early: first their places in the list of beads, then the beads.
    constexpr int listAhead = 16;
    constexpr int beadsAhead = 8;
    const int searched = nBeads;
    auto isEnd = [&](int i) { return EndBit(endBits, i); };
    for (int i = 0; i < nBeads; ++i) {
        if (i + listAhead < searched && isEnd(i + listAhead)) {
            const int* slot = &contactSlots[2 * static_cast<size_t>(i + listAhead)];
            if (slot[0] >= 0) __builtin_prefetch(&beads[slot[0]]);
            if (slot[1] >= 0) __builtin_prefetch(&beads[slot[1]]);
        }
        if (i + beadsAhead < searched && isEnd(i + beadsAhead)) {
            const int* slot = &contactSlots[2 * static_cast<size_t>(i + beadsAhead)];
            if (slot[0] >= 0) __builtin_prefetch(beads[slot[0]]);
            if (slot[1] >= 0) __builtin_prefetch(beads[slot[1]]);
        }
        // A bead that was no end at the start of the pass still has its next
        // at its turn: only its draw is needed, and the bead itself only when
        // the bond breaks.
        if (!isEnd(i)) {
            if (static_cast<double>(probUnbond) > uniform(twister)) Unbond(beads[i]);
            continue;
        }
        Bead* b = beads[i];
        Bead* c = FirstBondableInContact(sim, state, b, i);
        if (!c) continue;  // no bond, no draw
        Join(b, c);
        if (static_cast<double>(probUnbond) > uniform(twister)) Unbond(b);
    }
}

}  // namespace
