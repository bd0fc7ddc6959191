#include "tests/equivalence/NearLimitWorlds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/BeadBox.hpp"

namespace {

constexpr double pi = 3.141592653589793;

double Uniform(std::mt19937& gen, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
int Pick(std::mt19937& gen, int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
bool Chance(std::mt19937& gen, double p) { return Uniform(gen, 0, 1) < p; }

// 0, or a signed hair from 1e-17 to 1e-2, on a log scale.
double Hair(std::mt19937& gen) {
    if (Chance(gen, 0.1)) return 0;
    const double size = std::pow(10.0, Uniform(gen, -17, -2));
    return Chance(gen, 0.5) ? size : -size;
}

double BondLengthNearLimit(std::mt19937& gen) {
    const double limits[] = {1.6, 2.4, 2 - static_cast<double>(0.4f), 2 + static_cast<double>(0.4f), 2.0};
    if (Chance(gen, 0.2)) return Uniform(gen, 1.4, 2.6);
    return limits[Pick(gen, 5)] * (1 + Hair(gen));
}

// A whole number of box lengths, now and then.
double Shift(std::mt19937& gen, double length) {
    if (!Chance(gen, 0.15)) return 0;
    return Chance(gen, 0.5) ? length : -length;
}

}  // namespace

void BuildNearLimitChain(Simulation& sim, std::mt19937& gen, const RandomState& stream) {
    sim.DeleteBeads();
    const double sides[] = {60, 60, 60, 10, 7};
    sim.SizeX = sides[Pick(gen, 5)];
    sim.SizeY = Chance(gen, 0.8) ? sim.SizeX : sides[Pick(gen, 5)];
    const float angles[] = {90, 90, 45, 0, 180, 1, 179.5f, 120.7f, 0.001f, 10};
    sim.maxAngle = angles[Pick(gen, 10)];
    sim.ignoreAngles = Chance(gen, 0.15);

    // B's first two draws decide its proposed displacement.
    RandomState copy = stream;
    const double dx = copy.normalDraws(copy.engine) * static_cast<double>(0.1f);
    const double dy = copy.normalDraws(copy.engine) * static_cast<double>(0.1f);
    const double x0 = Chance(gen, 0.9) ? Uniform(gen, -1, sim.SizeX + 1) : Uniform(gen, -sim.SizeX, 2 * sim.SizeX);
    const double y0 = Uniform(gen, -1, sim.SizeY + 1);
    Bead* b = AddBead(sim, x0 - dx, y0 - dy);
    const double x = b->x + dx;
    const double y = b->y + dy;

    // P at a bond length near a limit, Q at a bend near maxAngle (or near a
    // straight line, or a fold-back), N as B's next.
    const double toP = Uniform(gen, 0, 2 * pi);
    const double u = Chance(gen, 0.03) ? 0 : BondLengthNearLimit(gen);
    Bead* p = AddBead(sim, x + u * std::cos(toP) + Shift(gen, sim.SizeX), y + u * std::sin(toP));
    Bond(p, b);
    if (Chance(gen, 0.9)) {
        double bend;
        switch (Pick(gen, 4)) {
            case 0: bend = Hair(gen); break;
            case 1: bend = pi + Hair(gen); break;
            default: bend = static_cast<double>(sim.maxAngle) / 57.29577951308232 * (1 + Hair(gen)); break;
        }
        const double theta = pi - bend;  // the angle X-P-Q
        const double toQ = toP + pi + (Chance(gen, 0.5) ? theta : -theta);
        const double v = Chance(gen, 0.05) ? (Chance(gen, 0.5) ? 0 : std::fabs(Hair(gen))) : Uniform(gen, 1.5, 2.5);
        Bead* q = AddBead(sim, p->x + v * std::cos(toQ), p->y + v * std::sin(toQ) + Shift(gen, sim.SizeY));
        Bond(q, p);
    }
    if (Chance(gen, 0.5)) {
        const double toN = Uniform(gen, 0, 2 * pi);
        const double r = BondLengthNearLimit(gen);
        Bead* n = AddBead(sim, x + r * std::cos(toN), y + r * std::sin(toN));
        Bond(b, n);
    }
}

namespace {

// `count` beads placed one by one, each at or near the contact distance from
// an earlier one, or now and then anywhere in the box.
void PlaceCluster(Simulation& sim, std::mt19937& gen, int count) {
    for (int i = 0; i < count; ++i) {
        if (i == 0 || Chance(gen, 0.1)) {
            AddBead(sim, Uniform(gen, 0, sim.SizeX), Uniform(gen, 0, sim.SizeY));
            continue;
        }
        const Bead* anchor = sim.beads[Pick(gen, i)];
        const double tolerance = static_cast<double>(0.4f * 0.4f);
        double d2;
        switch (Pick(gen, 4)) {
            case 0: d2 = (4 - tolerance) * (1 + Hair(gen)); break;
            case 1: d2 = (4 + tolerance) * (1 + Hair(gen)); break;
            case 2: d2 = 4; break;
            default: d2 = Uniform(gen, 3.5, 4.5); break;
        }
        const double r = std::sqrt(d2);
        const double a = Uniform(gen, 0, 2 * pi);
        double x = anchor->x + r * std::cos(a);
        double y = anchor->y + r * std::sin(a);
        if (Chance(gen, 0.8)) sim.ApplyPeriodicity(x, y);
        AddBead(sim, x + Shift(gen, sim.SizeX), y + Shift(gen, sim.SizeY));
    }
}

// A small cluster in a random box.
void BuildCluster(Simulation& sim, std::mt19937& gen) {
    sim.DeleteBeads();
    const double sides[] = {60, 60, 60, 30, 10, 6, 4.5, 189.7};
    sim.SizeX = sides[Pick(gen, 8)];
    sim.SizeY = Chance(gen, 0.7) ? sim.SizeX : sides[Pick(gen, 8)];
    PlaceCluster(sim, gen, 2 + Pick(gen, 40));
}

// `count` beads in clusters, in a box of the given sides.
void BuildLargeCluster(Simulation& sim, std::mt19937& gen, int count, double sizeX, double sizeY) {
    sim.DeleteBeads();
    sim.SizeX = sizeX;
    sim.SizeY = sizeY;
    PlaceCluster(sim, gen, count);
}

// Random linear chains over the beads, in random order.
std::vector<std::vector<Bead*>> RandomChains(Simulation& sim, std::mt19937& gen) {
    std::vector<Bead*> order(sim.beads);
    std::shuffle(order.begin(), order.end(), gen);
    std::vector<std::vector<Bead*>> chains;
    size_t k = 0;
    while (k < order.size()) {
        const size_t length = std::min(order.size() - k, static_cast<size_t>(1 + Pick(gen, 4)));
        chains.emplace_back(order.begin() + k, order.begin() + k + length);
        for (size_t j = 1; j < length; ++j) Bond(order[k + j - 1], order[k + j]);
        k += length;
    }
    return chains;
}

}  // namespace

namespace {

void AssignChainGrowthRoles(Simulation& sim, std::mt19937& gen) {
    int chainNumber = 0;
    for (const auto& chain : RandomChains(sim, gen)) {
        if (chain.size() == 1 && Chance(gen, 0.6)) continue;  // a free bead
        for (Bead* b : chain) b->chainID = chainNumber;
        if (chain.size() == 1 || Chance(gen, 0.8)) chain.back()->active = true;
        ++chainNumber;
    }
    sim.probBond = Chance(gen, 0.7) ? 1.0f : 0.5f;
    sim.probUnbond = Chance(gen, 0.5) ? 0.0f : 0.3f;
}

}  // namespace

void BuildContactClusterChainGrowth(Simulation& sim, std::mt19937& gen) {
    BuildCluster(sim, gen);
    AssignChainGrowthRoles(sim, gen);
}

void BuildContactClusterStepGrowth(Simulation& sim, std::mt19937& gen) {
    BuildCluster(sim, gen);
    RandomChains(sim, gen);
    sim.probUnbond = Chance(gen, 0.6) ? 0.0f : 0.3f;
}

void BuildLargeClusterChainGrowth(Simulation& sim, std::mt19937& gen, int count, double sizeX, double sizeY) {
    BuildLargeCluster(sim, gen, count, sizeX, sizeY);
    AssignChainGrowthRoles(sim, gen);
}

void BuildLargeClusterStepGrowth(Simulation& sim, std::mt19937& gen, int count, double sizeX, double sizeY) {
    BuildLargeCluster(sim, gen, count, sizeX, sizeY);
    RandomChains(sim, gen);
    sim.probUnbond = Chance(gen, 0.6) ? 0.0f : 0.3f;
}

void BuildCaptureLine(Simulation& sim, int count, double side) {
    sim.DeleteBeads();
    sim.SizeX = side;
    sim.SizeY = side;
    // The beads off the line, 3 apart: out of contact with each other.
    const int perRow = static_cast<int>(side / 3);
    const int line = 40;
    for (int i = 0; static_cast<int>(sim.beads.size()) < count - line - 2; ++i) {
        const double y = 3.0 * (i / perRow) + 1;
        if (y > side - 12) break;
        AddBead(sim, 3.0 * (i % perRow) + 1, y);
    }
    // The chain's last two beads, then the free beads of the line, 2 apart,
    // along the top of the box and across its edge.
    const double y = side - 5;
    const double x0 = side - 30;
    Bead* prev = AddBead(sim, x0, y, 0);
    Bead* end = AddBead(sim, x0 + 2, y, 0, true);
    Bond(prev, end);
    for (int k = 1; k <= line; ++k) {
        double x = x0 + 2 + 2 * k;
        if (x >= side) x -= side;
        AddBead(sim, x, y);
    }
    sim.probBond = 1;
    sim.probUnbond = 0;
}
