/*
 * Builds repeatable bead layouts for timing and measures how many beads one step moves. Each
 * builder first deletes the simulation's beads, then fills sim.beads and leaves nBeads equal to
 * its size. Bonds are the mutual next and prev pointers, so both ends must be set together. The
 * builders that draw from the global twister reseed it, which changes the stream for whatever runs
 * next.
 */
#include "bench/BenchWorlds.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "sim/PlacementGrid.hpp"
#include "sim/RandomHelper.hpp"

// The side grows with the square root of the count: 1200 beads give 60 * sqrt(4) = 120.
double BoxSideFor(int beads) { return 60.0 * std::sqrt(beads / 300.0); }

void PlaceFreeBeads(Simulation& sim, int count, unsigned seed) {
    sim.DeleteBeads();
    twister.seed(seed);
    // Drops any draw kept from earlier use, so the same seed gives the same normal stream.
    normal.reset();
    sim.PlaceRandomBeads(count);
}

void BuildStraightChains(Simulation& sim) {
    sim.DeleteBeads();
    for (int c = 0; c < 10; ++c) {
        Bead* previous = nullptr;
        for (int k = 0; k < 30; ++k) {
            // x runs from 1 to 59 and y from 3 to 57, so the layout fits a 60 x 60 box.
            Bead* bead = new Bead(1.0 + 2.0 * k, 3.0 + 6.0 * c);
            bead->chainID = c;
            if (previous) {
                previous->next = bead;
                bead->prev = previous;
            }
            sim.beads.push_back(bead);
            previous = bead;
        }
    }
    sim.nBeads = static_cast<int>(sim.beads.size());
}

void BuildScatteredChains(Simulation& sim, unsigned seed) {
    sim.DeleteBeads();
    constexpr double bond = 2.0;
    // Shortens chains in a narrow box so that a row still holds one. A side of 34.64 gives chains
    // of 17, 5 rows and 1 chain a row: 85 beads, not 100.
    const int chainLength = std::min(30, static_cast<int>(sim.SizeX / bond));
    constexpr double rowGap = 6.0;
    const int rows = static_cast<int>(sim.SizeY / rowGap);
    const int chainsPerRow = static_cast<int>(sim.SizeX / (chainLength * bond));
    const int count = rows * chainsPerRow * chainLength;
    // order[k] is the layout position of bead k; layout position p is bead p %
    // chainLength of its chain, whose predecessor is position p - 1.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    std::vector<Bead*> atPosition(static_cast<size_t>(count));
    for (int p : order) {
        const int chain = p / chainLength;
        const int row = chain / chainsPerRow;
        // With chains of 30 and two a row, p = 65 is bead 5 of chain 2, in row 1, at x = 11, y =
        // 9.
        const double x = 1.0 + bond * (p % chainLength) + chainLength * bond * (chain % chainsPerRow);
        Bead* bead = new Bead(x, 3.0 + rowGap * row);
        bead->chainID = chain;
        atPosition[static_cast<size_t>(p)] = bead;
        sim.beads.push_back(bead);
    }
    // Links wait for a second pass because a bead's predecessor may come later in the shuffled
    // order.
    for (int p = 0; p < count; ++p) {
        if (p % chainLength == 0) continue;
        atPosition[static_cast<size_t>(p)]->prev = atPosition[static_cast<size_t>(p - 1)];
        atPosition[static_cast<size_t>(p - 1)]->next = atPosition[static_cast<size_t>(p)];
    }
    sim.nBeads = count;
}

void BuildDimers(Simulation& sim, int count, unsigned seed) {
    sim.DeleteBeads();
    twister.seed(seed);
    normal.reset();
    // The overlap tests of random placement, through its cell list.
    PlacementGrid placed(sim.SizeX, sim.SizeY, count);
    auto add = [&](Bead* bead) {
        placed.Add(bead->x, bead->y);
        sim.beads.push_back(bead);
        sim.nBeads = static_cast<int>(sim.beads.size());
    };
    // Beads are added in pairs, so an odd count is rounded down: 5 gives 4.
    while (sim.nBeads + 1 < count) {
        double x;
        double y;
        do {
            x = uniform(twister) * sim.SizeX;
            y = uniform(twister) * sim.SizeY;
        } while (placed.Overlaps(x, y));
        Bead* first = new Bead(x, y);
        add(first);
        int tries = 0;
        // After 100 overlapping directions the last one is kept, so a crowded first bead cannot
        // hold the loop forever.
        do {
            const double angle = uniform(twister) * 2 * 3.141592653589793;
            x = first->x + 2.0 * std::cos(angle);
            y = first->y + 2.0 * std::sin(angle);
            sim.ApplyPeriodicity(x, y);
        } while (placed.Overlaps(x, y) && ++tries < 100);
        Bead* second = new Bead(x, y);
        first->next = second;
        second->prev = first;
        add(second);
    }
}

double AcceptedShare(Simulation& sim) {
    if (sim.nBeads == 0) return 0;
    std::vector<double> before;
    for (const Bead* b : sim.beads) {
        before.push_back(b->x);
        before.push_back(b->y);
    }
    sim.Step();
    int moved = 0;
    // Compares exactly, by index, so it relies on Step keeping the order of sim.beads.
    for (int i = 0; i < sim.nBeads; ++i)
        if (sim.beads[i]->x != before[2 * i] || sim.beads[i]->y != before[2 * i + 1]) ++moved;
    return static_cast<double>(moved) / sim.nBeads;
}
