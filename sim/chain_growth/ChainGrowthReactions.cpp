// Chain growth: initiators start chains, a reactive end captures one free bead
// at a time at the bond distance and hands its reactivity on, and a reactive
// end terminates when a termination draw succeeds.
#include <algorithm>
#include <cmath>
#include <functional>

#include "sim/LargeWorldSize.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/Simulation.hpp"
#include "sim/SimulationConstants.hpp"
#include "sim/chain_growth/ChainGrowthState.hpp"

const bool Simulation::ignoresAnglesByDefault = false;

Simulation::Simulation(double sizeX, double sizeY)
    : SizeX(sizeX), SizeY(sizeY), ignoreAngles(ignoresAnglesByDefault), modelState(std::make_unique<ModelState>()) {}

Simulation::~Simulation() { DeleteBeads(); }

bool Simulation::Initialize(int beadCount, int initiatorCount) {
    DeleteBeads();
    // A caller asking for more initiators than beads gets one per bead.
    nInitiators = std::clamp(initiatorCount, 0, std::max(beadCount, 0));
    PlaceRandomBeads(beadCount);
    std::vector<int>& searchers = modelState->searchers;
    searchers.clear();
    for (int j = 0; j < nInitiators; ++j) {
        beads[j]->active = true;
        beads[j]->chainID = j;
        searchers.push_back(j);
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

// The active beads of a large world's chain-growth pass lie far apart in
// memory, each a wait for memory of its own; asking for the bead 8 turns
// ahead lets those waits overlap.
constexpr int searchAhead = 8;

// The searches and the large world's pass below are kept out of TryBonding
// (noinline): inlined into it, they make every pass about 10 % slower
// (BM_TryBonding_Chain, at 300 to 30,000 beads), small worlds' too.

// The free bead that q captures: the first one in index order within capture
// range, or none. The grid holds the beads that were free when the pass
// began; a bead captured since then is no longer free and is skipped.
[[gnu::noinline]] Bead* FirstCapturable(Simulation& sim, ContactGrid& contactGrid, const Bead* q, bool useGrid) {
    const std::vector<Bead*>& beads = sim.beads;
    if (!useGrid) {
        for (Bead* c : beads)
            if (c->chainID == -1 && geometry::InContact(sim.SquaredDistance(q->x, q->y, c->x, c->y))) return c;
        return nullptr;
    }
    const int first = contactGrid.LowestNear(q->x, q->y, [&](const ContactGrid::Entry& e) {
        return geometry::InContact(sim.SquaredDistance(q->x, q->y, e.x, e.y)) && beads[e.index]->chainID == -1;
    });
    return first >= 0 ? beads[first] : nullptr;
}

// The same search in a large world, through the cells around the searchers:
// the index of the bead, or -1.
[[gnu::noinline]] int FirstCapturableNearby(Simulation& sim, LocalContactGrid& localGrid, const Bead* q) {
    const std::vector<Bead*>& beads = sim.beads;
    const int cell = localGrid.CellOf(q->x, q->y);
    if (!localGrid.Covers(cell)) {
        // Once in a pass at most: every cell, with the beads free now. They
        // were free at the start too, when their coordinates set the first
        // test, so it holds.
        localGrid.Clear();
        localGrid.MarkAll();
        LocalContactGrid::Listing listing = localGrid.StartListing();
        for (int i = 0, n = static_cast<int>(beads.size()); i < n; ++i)
            if (beads[i]->chainID == -1) listing.Record(i, beads[i]->x, beads[i]->y);
        listing.End();
        localGrid.Finish();
    }
    int lowest = -1;
    localGrid.ForEachNear(cell, [&](const LocalContactGrid::Listed& e) {
        if ((lowest >= 0 && e.index > lowest) || !localGrid.filter.MayTouch(q->x, q->y, e.x, e.y)) return;
        const Bead* c = beads[e.index];
        if (c->chainID == -1 && geometry::InContact(sim.SquaredDistance(q->x, q->y, c->x, c->y))) lowest = e.index;
    });
    return lowest;
}

[[gnu::noinline]] void TryBondingActive(Simulation& sim, ModelState& state, int actives);

}  // namespace

namespace {

// The pass of a large world. It lists only the free beads around the ends
// that search, in cells of about one bead each: 5 x 5 cells around each end,
// so that a bead it captures, which moves by at most a bond length and
// searches later in the same pass if its index is higher, usually finds its
// 3 x 3 cells listed too; and the beads active at the start, which it then
// visits (TryBondingActive). False when the world is not large or its grid
// cannot be used: the pass is then still to be made.
bool TryBondingLargeWorld(Simulation& sim, ModelState& state) {
    const std::vector<Bead*>& beads = sim.beads;
    LocalContactGrid& localGrid = state.localGrid;
    std::vector<int>& activeOrder = state.activeOrder;
    std::vector<int>& searchers = state.searchers;
    const int n = static_cast<int>(beads.size());
    if (n < largeWorldBeads || !localGrid.Prepare(sim.SizeX, sim.SizeY, n, 1)) return false;
    if (static_cast<int>(activeOrder.size()) != n) {
        activeOrder.resize(n);
        state.lateActive.reserve(n);
        searchers.reserve(n);
    }
    localGrid.Clear();
    // The cells around the ends that search in this pass, as the last pass
    // left them or Initialize placed them, are marked before the beads are
    // read, so that only the free beads of those cells are listed. A bead
    // made a searcher otherwise, by hand, meets unmarked cells and makes its
    // search list every free bead, which costs time only.
    const int searchable = std::min(n, sim.nBeads);
    for (int s : searchers) {
        if (s >= searchable) continue;
        const Bead* q = beads[s];
        if (q->active && !q->next) localGrid.MarkAround(localGrid.CellOf(q->x, q->y), 2);
    }
    searchers.clear();
    int actives = 0;
    const int searched = sim.nBeads;
    int* active = activeOrder.data();
    LocalContactGrid::Listing listing = localGrid.StartListing();
    // The beads lie in memory in index order, but the processor's own
    // prefetch follows them only within a page; asking 16 beads ahead hides
    // the wait for memory that would otherwise take most of this loop's time.
    constexpr int readAhead = 16;
    for (int i = 0; i < n; ++i) {
        if (i + readAhead < n) __builtin_prefetch(beads[i + readAhead]);
        const Bead* b = beads[i];
        if (b->chainID == -1) listing.Record(i, b->x, b->y);
        if (i < searched && b->active) active[actives++] = i;
    }
    listing.End();
    if (!localGrid.Finish()) return false;
    TryBondingActive(sim, state, actives);
    return true;
}

}  // namespace

void Simulation::TryBonding() {
    ModelState& state = *modelState;
    if (TryBondingLargeWorld(*this, state)) return;
    // Only the reactive ends search, a few among many beads, so the grid is
    // built more often than searched: one cell for every four beads.
    auto isFree = [](const Bead& b) { return b.chainID == -1; };
    ContactGrid& contactGrid = state.contactGrid;
    const bool useGrid = contactGrid.Prepare(SizeX, SizeY, static_cast<int>(beads.size()), 0.25);
    if (useGrid) contactGrid.Build(beads, isFree);
    for (int i = 0; i < nBeads; ++i) {
        Bead* q = beads[i];
        if (!q->active) continue;
        if (!q->next) {
            if (!q->prev && uniform(twister) > static_cast<double>(probBond)) continue;  // initiation failed
            // The first free bead in index order, not the nearest.
            if (Bead* c = FirstCapturable(*this, contactGrid, q, useGrid)) Capture(*this, q, c);
        }
        if (q->active && q->prev && static_cast<double>(probUnbond) > uniform(twister)) q->active = false;
    }
}

// The pass of a large world, which visits only the active beads instead of
// reading every bead: those active at its start (listed while the grid was
// built, in index order) and the beads captured during it at a higher index
// than their captor, which become active and take their turn later in the
// same pass. No other bead becomes active, and none stops being active
// before its own turn, so these are the beads, and in the order, that a
// visit of every bead in index order finds active.
namespace {

[[gnu::noinline]] void TryBondingActive(Simulation& sim, ModelState& state, int actives) {
    const std::vector<Bead*>& beads = sim.beads;
    const std::vector<int>& activeOrder = state.activeOrder;
    std::vector<int>& lateActive = state.lateActive;
    std::vector<int>& searchers = state.searchers;
    const int nBeads = sim.nBeads;
    const float probBond = sim.probBond;
    const float probUnbond = sim.probUnbond;
    lateActive.clear();
    int listed = 0;
    int previous = -1;
    for (;;) {
        int i;
        if (listed < actives && (lateActive.empty() || activeOrder[listed] <= lateActive.front())) {
            if (listed + searchAhead < actives) __builtin_prefetch(beads[activeOrder[listed + searchAhead]]);
            i = activeOrder[listed++];
        } else if (!lateActive.empty()) {
            std::pop_heap(lateActive.begin(), lateActive.end(), std::greater<int>());
            i = lateActive.back();
            lateActive.pop_back();
        } else {
            break;
        }
        // Listed twice only in a hand-made world with an active free bead.
        if (i == previous) continue;
        previous = i;
        Bead* q = beads[i];
        if (!q->active) continue;
        if (!q->next) {
            if (!q->prev && uniform(twister) > static_cast<double>(probBond)) continue;  // initiation failed
            const int j = FirstCapturableNearby(sim, state.localGrid, q);
            if (j >= 0) {
                Capture(sim, q, beads[j]);
                if (j > i && j < nBeads) {
                    lateActive.push_back(j);
                    std::push_heap(lateActive.begin(), lateActive.end(), std::greater<int>());
                } else if (j < i) {
                    searchers.push_back(j);  // not visited again in this pass
                }
            }
        }
        if (q->active && q->prev && static_cast<double>(probUnbond) > uniform(twister)) q->active = false;
        if (q->active && !q->next) searchers.push_back(i);
    }
}

}  // namespace
