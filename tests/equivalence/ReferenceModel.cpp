/*
 * Runs placement, moves and both reaction passes in plain form, testing candidate beads one by one
 * in index order with no cell list. All of them draw from the global `twister`, so the number and
 * order of draws are as much a part of the result as the positions. Beads are changed in place, so
 * a later bead in the same Step or pass already sees what earlier ones did.
 */
#include "tests/equivalence/ReferenceModel.hpp"

#include <cmath>

#include "sim/ArcCosine.hpp"
#include "sim/RandomHelper.hpp"

namespace reference {
namespace {

// The float literals are widened on purpose: 0.1f as a double differs from 0.1, and that would
// show in a bit-for-bit comparison.
constexpr double stepScale = static_cast<double>(0.1f);
constexpr double bondTolerance = static_cast<double>(0.4f);
constexpr double contactTolerance = static_cast<double>(0.4f * 0.4f);
constexpr double pi = 3.141592653589793;
constexpr double degreesPerRadian = 57.29577951308232;

// Shifts by one length at most: with length 60, 58 becomes -2, but 130 only becomes 70.
void MinimumImage(double& component, double length) {
    if (component > 0.5 * length)
        component -= length;
    else if (component < -0.5 * length)
        component += length;
}

double Distance(const Simulation& sim, double fromX, double fromY, double toX, double toY) {
    return std::sqrt(SquaredDistance(sim, fromX, fromY, toX, toY));
}

bool BondsSatisfied(const Simulation& sim, const Bead* b, double x, double y) {
    if (b->next) {
        const double d = Distance(sim, x, y, b->next->x, b->next->y);
        if (!(std::fabs(d - 2) < bondTolerance)) return false;
    }
    if (b->prev) {
        const double d = Distance(sim, x, y, b->prev->x, b->prev->y);
        return std::fabs(d - 2) < bondTolerance;
    }
    return true;
}

// Bend at b's predecessor by the law of cosines, 0 when straight: sides 2 and 2 with w = 4 give a
// cosine of -1, and w * w = 8 gives 90 degrees.
float ComputeAngle(const Simulation& sim, const Bead* b, double x, double y) {
    const Bead* p = b->prev;
    if (!p) return 0;
    const Bead* q = p->prev;
    if (!q) return 0;
    const double u = Distance(sim, x, y, p->x, p->y);
    const double v = Distance(sim, p->x, p->y, q->x, q->y);
    const double w = Distance(sim, x, y, q->x, q->y);
    const double cosTheta = (u * u + v * v - w * w) / (2 * v * u);
    return static_cast<float>((pi - ArcCosine(cosTheta)) * degreesPerRadian);
}

// Compares squared distances, so contact means roughly 1.96 to 2.04 apart.
bool InContact(const Simulation& sim, const Bead* a, const Bead* b) {
    return std::fabs(4 - SquaredDistance(sim, a->x, a->y, b->x, b->y)) < contactTolerance;
}

}  // namespace

// Negatives are lifted first because fmod keeps the sign; fmod then turns a coordinate equal to
// the side into 0.
void ApplyPeriodicity(const Simulation& sim, double& x, double& y) {
    while (x < 0) x += sim.SizeX;
    x = std::fmod(x, sim.SizeX);
    while (y < 0) y += sim.SizeY;
    y = std::fmod(y, sim.SizeY);
}

double SquaredDistance(const Simulation& sim, double fromX, double fromY, double toX, double toY) {
    double dx = toX - fromX;
    double dy = toY - fromY;
    MinimumImage(dx, sim.SizeX);
    MinimumImage(dy, sim.SizeY);
    return dx * dx + dy * dy;
}

// Each attempt costs two draws, x before y. The box must have room left, as only a free spot ends
// the loop.
void PlaceRandomBead(Simulation& sim) {
    double x;
    double y;
    bool overlapping;
    do {
        x = uniform(twister) * sim.SizeX;
        y = uniform(twister) * sim.SizeY;
        overlapping = false;
        for (int j = 0; j < sim.nBeads; ++j) {
            const Bead* other = sim.beads[j];
            if (SquaredDistance(sim, x, y, other->x, other->y) < 4) {
                overlapping = true;
                break;
            }
        }
    } while (overlapping);
    sim.beads.push_back(new Bead(x, y));
    sim.nBeads = static_cast<int>(sim.beads.size());
}

void Step(Simulation& sim) {
    for (int i = 0; i < sim.nBeads; ++i) {
        Bead* b = sim.beads[i];
        // Both draws come before any test, so a rejected move uses up as much of the stream as an
        // accepted one.
        const double g1 = normal(twister);
        const double g2 = normal(twister);
        const double dx = g1 * stepScale;
        const double dy = g2 * stepScale;
        const double x = b->x + dx;
        const double y = b->y + dy;
        if (!BondsSatisfied(sim, b, x, y)) continue;
        if (!sim.ignoreAngles) {
            const float a = ComputeAngle(sim, b, x, y);
            if (std::fabs(a) > sim.maxAngle) continue;
        }
        b->x += dx;
        b->y += dy;
        ApplyPeriodicity(sim, b->x, b->y);
    }
}

void TryBondingChainGrowth(Simulation& sim) {
    for (int i = 0; i < sim.nBeads; ++i) {
        Bead* q = sim.beads[i];
        if (!q->active) continue;
        if (!q->next) {
            if (!q->prev) {
                const double u = uniform(twister);
                // Only a lone initiator draws here; on failure it stays active for the next pass.
                if (u > static_cast<double>(sim.probBond)) continue;
            }
            // The lowest index in contact wins, not the nearest bead.
            for (Bead* c : sim.beads) {
                if (c->chainID != -1) continue;
                if (!InContact(sim, q, c)) continue;
                q->next = c;
                c->prev = q;
                q->active = false;
                c->active = true;
                c->chainID = q->chainID;
                if (Bead* p = q->prev) {
                    // Mirrors p through q, which also works across an edge: p at 59 and q at 1 in
                    // a box of 60 give -57, wrapped to 3.
                    c->x = 2 * q->x - p->x;
                    c->y = 2 * q->y - p->y;
                    // Wrapped into the box at once.
                    ApplyPeriodicity(sim, c->x, c->y);
                }
                break;
            }
        }
        // Reached still active only if nothing was captured; a lone initiator has no prev and so
        // never terminates.
        if (q->active && q->prev) {
            const double u = uniform(twister);
            if (static_cast<double>(sim.probUnbond) > u) q->active = false;
        }
    }
}

void TryBondingStepGrowth(Simulation& sim) {
    for (int i = 0; i < sim.nBeads; ++i) {
        Bead* b = sim.beads[i];
        if (!b->next) {
            for (Bead* c : sim.beads) {
                if (c == b || c->prev) continue;
                if (!InContact(sim, b, c)) continue;
                bool ring = false;
                // Walks forward from c; meeting b means the bond would close a ring, so the search
                // moves on to the next candidate.
                for (const Bead* p = c->next; p; p = p->next)
                    if (p == b) ring = true;
                if (ring) continue;
                b->next = c;
                c->prev = b;
                break;
            }
            if (!b->next) continue;
        }
        // Bonds made in this pass can break at once; a bead left without a next draws nothing.
        const double u = uniform(twister);
        if (static_cast<double>(sim.probUnbond) > u) {
            // The neighbour's back link goes first, while b->next still points to it.
            b->next->prev = nullptr;
            b->next = nullptr;
        }
    }
}

}  // namespace reference
