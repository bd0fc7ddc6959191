#pragma once

#include <vector>

#include "lab/well_mixed/ContactKernel.hpp"

// What one replica measured of its reaction kernel: counts summed over its
// passes, by the size bins of lab/well_mixed/SizeBins.hpp. Plain data,
// written to the replica's task file and pooled over replicas; every figure
// of the kernel (lab/statistics/KernelEstimates.hpp) is a function of these
// counts alone.
//
// Step growth, by (bin of the end's molecule, bin of the start's molecule),
// the table [end * bins + start], at each pass's start:
//   exposure   pairs (the end of one molecule, the start of another) that
//              could bond; two monomers are one pair, in (0, 0)
//   contacts   those of them in contact at the pass
//   bonds      bonds formed at the pass, by the two molecules they joined
//   endSizes, startSizes  the two molecules' sizes summed over the exposure
// and by (bin of the part before a bond, bin of the part after it):
//   standing   bonds standing at a pass's start; broken: of those, broken in it
// and by the passes since a bond broke, rejoinLags of them (lag 1, 2, ...):
//   rejoinPairs     the pairs a break left (its end, its start) while the
//                   end is still an end and the start a start of another
//                   molecule; such a pair is in none of the tables above
//   rejoinContacts  those of them in contact
//
// Chain growth, by the bin of a growing end's chain length at its turn:
//   examined   (end, free bead) pairs the end's search took in index order up
//              to the bead it captured, or all the free beads
//   captures, turns  its captures and its searches; lengths: the chain
//              lengths summed over `examined`
// and for the waiting initiators, whose start draw (chance probBond) is not
// seen when it succeeds without a capture:
//   initiatorTurns, starts, startExamined (the examined pairs of the starts)
//   waitingFree[F]  turns of a waiting initiator that did not start, with F
//                   free beads
//   initiatorPairs, initiatorContacts  by conversion stage: (waiting
//                   initiator, free bead) pairs at a pass's start, and those
//                   of them in contact, read from the positions (the box
//                   only: a well-mixed run draws no contact it does not use)
//
// The same counts by conversion stage (lab/well_mixed/ConversionStages.hpp)
// of the pass's start, [stage * cells + cell] with the cells above:
//   stageExposure, stageContacts   step growth
//   grownExposure, grownContacts   step growth: of those, the pairs of which
//                                  a molecule joined another at the pass
//                                  before, and their contacts
//   stageExamined, stageCaptures   chain growth
struct KernelTally {
    int bins = 0;
    long passes = 0;

    std::vector<double> exposure, contacts, bonds, endSizes, startSizes;
    std::vector<double> standing, broken;
    std::vector<double> rejoinPairs, rejoinContacts;

    std::vector<double> examined, captures, turns, lengths;
    double initiatorTurns = 0;
    double starts = 0;
    double startExamined = 0;
    std::vector<double> waitingFree;
    double probBond = 0;
    std::vector<double> initiatorPairs, initiatorContacts;

    int stages = 0;
    std::vector<double> stageExposure, stageContacts, stageExamined, stageCaptures;
    std::vector<double> grownExposure, grownContacts;

    // Empty tables of `bins` bins for step growth, or for chain growth with
    // `beads` beads.
    void StartStepGrowth(int sizeBins);
    void StartChainGrowth(int sizeBins, int beads, double startChance);
    // Adds another replica's counts, of the same tables.
    void Add(const KernelTally& other);
    bool Empty() const { return passes == 0; }
};
