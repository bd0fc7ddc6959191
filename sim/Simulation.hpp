#pragma once

#include <memory>
#include <vector>

#include "sim/Bead.hpp"
#include "sim/BeadBlocks.hpp"
#include "sim/BondGeometry.hpp"

// The working state of the linked model's reaction passes: each model's
// library defines its own (sim/chain_growth/ChainGrowthState.hpp,
// sim/step_growth/StepGrowthState.hpp).
class ModelState;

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
//
// What ties the core and a model is this class alone: the model's library
// defines the operations that differ, each whole, on the shared mechanics
// below, and the core calls nothing of a model's. Each model keeps the
// working state of its passes (cell lists, lists of beads) in a ModelState of
// its own, which only its library sees.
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
    // default comes with the model that is linked whatever the link order;
    // they make and end the model's working state too.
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
    // The linked model's working state, made by its constructor.
    std::unique_ptr<ModelState> modelState;
    // The beads of PlaceRandomBeads, side by side; DeleteBeads frees them
    // with their blocks and every other bead on its own.
    BeadBlocks beadBlocks;
    // Random placement's one loop: draws a position in the box until
    // `overlaps(x, y)` is false, and appends the bead make(x, y) there.
    template <class Overlaps, class Make>
    Bead* AppendBeadAtFreeDraw(Overlaps overlaps, Make make);
};
