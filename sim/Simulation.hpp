#pragma once

#include <vector>

#include "sim/Bead.hpp"
#include "sim/BeadBlocks.hpp"
#include "sim/BondGeometry.hpp"
#include "sim/ContactGrid.hpp"
#include "sim/LocalContactGrid.hpp"
#include "sim/SortedContactGrid.hpp"

// The periodic box, its beads and the settings of the dynamics and reactions.
//
// Both programs use this one class. The mechanics they share - periodicity,
// distances, random placement and the Brownian Step with its bond and angle
// tests - are defined once, in Simulation.cpp. The reaction operations differ
// by model: sim/chain_growth and sim/step_growth each define their model's
// operations (and the constructor, with the model's angle-test default) in a
// library of their own, and each program links exactly one of the two.
// Calling an operation of the other model is therefore a link error, not a
// silent mix of models, and a program that links both models or neither is
// refused when the build is configured (cmake/TavirModels.cmake).
class Simulation {
public:
    double SizeX;
    double SizeY;
    std::vector<Bead*> beads;  // owning, in creation order; index = bead number
    int nBeads = 0;
    int nInitiators = 0;  // chain growth: the first nInitiators beads
    float probBond = 0;
    float probUnbond = 0;
    bool ignoreAngles;    // the model's default: ignoresAnglesByDefault
    float maxAngle = 90;  // degrees

    // Defined by each model, beside its ignoresAnglesByDefault, so the
    // default comes with the model that is linked whatever the link order.
    Simulation(double sizeX, double sizeY);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Shared mechanics (Simulation.cpp).
    void ApplyPeriodicity(double& x, double& y);
    void ApplyPeriodicityDisplacement(double& dx, double& dy);
    // Displacement to minus from, minimum image, squared.
    double SquaredDistance(double fromX, double fromY, double toX, double toY) {
        return geometry::SquaredDistance(fromX, fromY, toX, toY, SizeX, SizeY);
    }
    bool IsOverlapping(int index, double x, double y);
    bool BondsSatisfied(int index, double x, double y);
    float ComputeAngle(Bead* bead, double x, double y);
    void Step();
    void DeleteBeads();
    void PlaceRandomBead();
    // `count` random placements, one after another: the same draws and beads
    // as `count` calls of PlaceRandomBead, with the overlap tests made through
    // a cell list.
    void PlaceRandomBeads(int count);

    // Chain growth (sim/chain_growth).
    bool Initialize(int beadCount, int initiatorCount);
    int LongestChain();
    int ShortestChain();
    float M_n();
    float Conversion();
    int ChainLength(int initiator);

    // Step growth (sim/step_growth).
    bool Initialize(int beadCount);
    bool CheckChain(Bead* start, Bead* target);
    int NMolecules();

    // Each model has its own; see above.
    void SetProbabilities(float first, float second);
    void TryBonding();

    // Whether a new box skips the angle test: each model defines its own.
    static const bool ignoresAnglesByDefault;

private:
    // Working state of the fast paths, not part of the model: the angle
    // thresholds for the current maxAngle, renewed by Step when it changes.
    geometry::AngleLimit angleLimit;
    // The cell lists of the reaction passes' contact searches: one for
    // worlds that fit in the processor's cache, and one for each model's
    // larger worlds.
    ContactGrid contactGrid;
    SortedContactGrid sortedGrid;  // step growth
    LocalContactGrid localGrid;    // chain growth
    // Step growth in large worlds: which beads are chain ends at the start of
    // the pass (a bit each), the beads in contact with each end, two places
    // per bead (-1 for none, manyContacts when there are more), and where the
    // ends lie among the grid's entries.
    std::vector<unsigned long long> endBits;
    std::vector<int> contactSlots;
    std::vector<int> endEntries;
    // Chain growth in large worlds: the beads active at the start of the
    // pass, in index order, and those captured since at a higher index than
    // their captor (a heap, lowest first); and the reactive ends without a
    // next bead that the last pass left (or Initialize placed), whose cells
    // the next pass marks first.
    std::vector<int> activeOrder;
    std::vector<int> lateActive;
    std::vector<int> searchers;
    Bead* FirstCapturable(const Bead* q, bool useGrid);  // chain growth
    int FirstCapturableNearby(const Bead* q);            // chain growth
    void TryBondingActive(int actives);                  // chain growth
    Bead* FirstBondable(Bead* b, bool useGrid);          // step growth
    bool FindContactsInCellOrder();                      // step growth
    Bead* FirstBondableInContact(Bead* b, int index);    // step growth
    void TryBondingWithGrid(bool useGrid);               // step growth
    void TryBondingFromContacts();                       // step growth
    // The beads of PlaceRandomBeads, side by side; DeleteBeads frees them
    // with their blocks and every other bead on its own.
    BeadBlocks beadBlocks;
    // Random placement's one loop: draws a position in the box until
    // `overlaps(x, y)` is false, and appends the bead make(x, y) there.
    template <class Overlaps, class Make>
    Bead* AppendBeadAtFreeDraw(Overlaps overlaps, Make make);
};
