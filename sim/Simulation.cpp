#include "sim/Simulation.hpp"

#include <algorithm>
#include <cmath>

#include "sim/BondGeometry.hpp"
#include "sim/LargeWorldSize.hpp"
#include "sim/PlacementGrid.hpp"
#include "sim/RandomHelper.hpp"
#include "sim/SimulationConstants.hpp"

namespace {

void Wrap(double& coordinate, double length) {
    while (coordinate < 0) coordinate += length;
    coordinate = std::fmod(coordinate, length);
}

// Wrap, without the remainder for a coordinate already in [0, length), where
// fmod returns it unchanged (-0 included).
inline void WrapInto(double& coordinate, double length) {
    if (coordinate >= 0 && coordinate < length) return;
    Wrap(coordinate, length);
}

}  // namespace

void Simulation::ApplyPeriodicity(double& x, double& y) {
    Wrap(x, SizeX);
    Wrap(y, SizeY);
}

void Simulation::ApplyPeriodicityDisplacement(double& dx, double& dy) {
    geometry::MinimumImage(dx, SizeX);
    geometry::MinimumImage(dy, SizeY);
}

bool Simulation::IsOverlapping(int index, double x, double y) {
    for (int j = 0; j < nBeads; ++j) {
        if (j == index) continue;
        const Bead* other = beads[j];
        if (SquaredDistance(x, y, other->x, other->y) < constants::overlapDistanceSquared) return true;
    }
    return false;
}

bool Simulation::BondsSatisfied(int index, double x, double y) {
    const Bead* bead = beads[index];
    if (bead->next && !geometry::BondLengthExact(SquaredDistance(x, y, bead->next->x, bead->next->y))) return false;
    if (bead->prev) return geometry::BondLengthExact(SquaredDistance(x, y, bead->prev->x, bead->prev->y));
    return true;
}

float Simulation::ComputeAngle(Bead* bead, double x, double y) {
    const Bead* p = bead->prev;
    if (!p) return 0;
    const Bead* q = p->prev;
    if (!q) return 0;
    return geometry::BendAngle(SquaredDistance(x, y, p->x, p->y), SquaredDistance(p->x, p->y, q->x, q->y),
                               SquaredDistance(x, y, q->x, q->y));
}

namespace {

// What a move's tests need besides the bead and its proposed position.
class MoveContext {
public:
    double sizeX;
    double sizeY;
    bool testAngles;
    bool zeroAngleRefused;  // angle tests on and maxAngle below 0
    const geometry::AngleLimit& angleLimit;
};

// The outcome of BondsSatisfied and then of the angle test (ComputeAngle
// against maxAngle), through the quick tests of BondGeometry.hpp. A bead
// without a predecessor (or whose predecessor has none) has the angle 0,
// which only a negative maxAngle refuses.
inline bool MoveAccepted(const MoveContext& c, const Bead* bead, double x, double y) {
    using geometry::SquaredDistance;
    const Bead* next = bead->next;
    const Bead* prev = bead->prev;
    if (next && !geometry::BondLengthAcceptable(SquaredDistance(x, y, next->x, next->y, c.sizeX, c.sizeY)))
        return false;
    if (!prev) return !c.zeroAngleRefused;
    const double u2 = SquaredDistance(x, y, prev->x, prev->y, c.sizeX, c.sizeY);
    if (!geometry::BondLengthAcceptable(u2)) return false;
    if (!c.testAngles) return true;
    const Bead* q = prev->prev;
    if (!q) return !c.zeroAngleRefused;
    const double v2 = SquaredDistance(prev->x, prev->y, q->x, q->y, c.sizeX, c.sizeY);
    const double w2 = SquaredDistance(x, y, q->x, q->y, c.sizeX, c.sizeY);
    return !c.angleLimit.Refuses(u2, v2, w2);
}

// Asks the memory system early for what MoveAccepted will read of a bead's
// neighbours in its chain: the whole of each neighbour, whose `prev` the angle
// test follows. Beads that met in the box are bonded, so in a grown world a
// bead's neighbours lie anywhere in memory, and in a large world a move that
// waits for them takes several times as long as one that does not. A hint
// changes no result.
inline void PrefetchNeighbours(const Bead* bead) {
    for (const Bead* neighbour : {bead->next, bead->prev}) {
        if (!neighbour) continue;
        __builtin_prefetch(neighbour);
        __builtin_prefetch(reinterpret_cast<const char*>(neighbour) + sizeof(Bead) - 1);
    }
}

// The position the angle test reads two beads back, once the predecessor
// itself has been fetched.
inline void PrefetchSecondPredecessor(const Bead* bead) {
    const Bead* prev = bead->prev;
    if (prev && prev->prev) __builtin_prefetch(prev->prev);
}

}  // namespace

// The draws do not depend on the positions, so each block of beads takes its
// draws first, in bead order and all at once (PolarNormal::Fill), and then
// makes its moves: the same draws in the same order, and a move loop without
// calls that keeps its values in registers. In a large world, the neighbours
// of the next block's beads, and those two beads back of its own, are asked
// for before the block draws, and arrive while it does.
void Simulation::Step() {
    const bool testAngles = !ignoreAngles;
    if (testAngles && !(angleLimit.maxAngle == maxAngle)) angleLimit.Set(maxAngle);
    const MoveContext context{SizeX, SizeY, testAngles, testAngles && 0.0f > maxAngle, angleLimit};
    const int n = nBeads;
    Bead* const* const list = beads.data();
    constexpr int block = 64;
    double draws[2 * block];
    const bool fetchAhead = n >= largeWorldBeads;
    if (fetchAhead)
        for (int k = 0; k < block; ++k) PrefetchNeighbours(list[k]);
    for (int first = 0; first < n; first += block) {
        const int count = std::min(block, n - first);
        const int ahead = fetchAhead ? std::min(block, n - first - count) : 0;
        const bool aheadTwoBack = fetchAhead && testAngles;
        for (int k = 0; k < ahead; ++k) PrefetchNeighbours(list[first + count + k]);
        if (aheadTwoBack)
            for (int k = 0; k < count; ++k) PrefetchSecondPredecessor(list[first + k]);
        normal.Fill(twister, draws, 2 * count);
        for (int k = 0; k < count; ++k) {
            Bead* bead = list[first + k];
            const double x = bead->x + draws[2 * k] * constants::stepScale;
            const double y = bead->y + draws[2 * k + 1] * constants::stepScale;
            if (!MoveAccepted(context, bead, x, y)) continue;
            bead->x = x;
            bead->y = y;
            WrapInto(bead->x, context.sizeX);
            WrapInto(bead->y, context.sizeY);
        }
    }
}

void Simulation::DeleteBeads() {
    for (Bead* bead : beads)
        if (!beadBlocks.Holds(bead)) delete bead;
    beadBlocks.Clear();
    beads.clear();
    nBeads = 0;
}

template <class Overlaps, class Make>
Bead* Simulation::AppendBeadAtFreeDraw(Overlaps overlaps, Make make) {
    double x;
    double y;
    do {
        x = uniform(twister) * SizeX;  // x is always drawn before y
        y = uniform(twister) * SizeY;
    } while (overlaps(x, y));
    Bead* bead = make(x, y);
    beads.push_back(bead);
    ++nBeads;
    return bead;
}

void Simulation::PlaceRandomBead() {
    const int index = nBeads;
    AppendBeadAtFreeDraw([this, index](double x, double y) { return IsOverlapping(index, x, y); },
                         [](double x, double y) { return new Bead(x, y); });
}

void Simulation::PlaceRandomBeads(int count) {
    if (count <= 0) return;
    PlacementGrid grid(SizeX, SizeY, nBeads + count);
    for (int j = 0; j < nBeads; ++j) grid.Add(beads[j]->x, beads[j]->y);
    beads.reserve(beads.size() + static_cast<size_t>(count));
    beadBlocks.Reserve(count);
    for (int k = 0; k < count; ++k) {
        const Bead* bead = AppendBeadAtFreeDraw([&grid](double x, double y) { return grid.Overlaps(x, y); },
                                                [this](double x, double y) { return beadBlocks.New(x, y); });
        grid.Add(bead->x, bead->y);
    }
}
