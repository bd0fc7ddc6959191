/*
 * Sets up and sums the tables of counts behind a kernel estimate. One of the two start methods
 * sizes the tables for its kind of growth and leaves the other kind's alone. Add then pools
 * tallies entry by entry, treating a table that was never sized as zeros, so it needs no knowledge
 * of the kind.
 */
#include "lab/kernel/KernelTally.hpp"

#include <algorithm>

#include "lab/well_mixed/ConversionStages.hpp"

namespace {

// The sum grows to the longer length and a shorter `more` leaves the tail as it was, so a default
// tally can serve as the starting point of a pool.
void AddInto(std::vector<double>& sum, const std::vector<double>& more) {
    if (sum.size() < more.size()) sum.resize(more.size(), 0);
    for (std::size_t i = 0; i < more.size(); ++i) sum[i] += more[i];
}

}  // namespace

void KernelTally::StartStepGrowth(int sizeBins) {
    bins = sizeBins;
    const std::size_t cells = static_cast<std::size_t>(bins) * static_cast<std::size_t>(bins);
    for (std::vector<double>* table : {&exposure, &contacts, &bonds, &endSizes, &startSizes, &standing, &broken})
        table->assign(cells, 0);
    for (std::vector<double>* table : {&rejoinPairs, &rejoinContacts}) table->assign(static_cast<std::size_t>(rejoinLags), 0);
    stages = conversionStages;
    // One whole block of bins * bins cells per stage, so a stage's first cell is stage * bins *
    // bins.
    for (std::vector<double>* table : {&stageExposure, &stageContacts, &grownExposure, &grownContacts})
        table->assign(static_cast<std::size_t>(stages) * cells, 0);
}

void KernelTally::StartChainGrowth(int sizeBins, int beads, double startChance) {
    bins = sizeBins;
    for (std::vector<double>* table : {&examined, &captures, &turns, &lengths})
        table->assign(static_cast<std::size_t>(bins), 0);
    // One entry more than the beads, because the free beads at a turn can number from 0 up to all
    // of them.
    waitingFree.assign(static_cast<std::size_t>(std::max(beads, 0)) + 1, 0);
    probBond = startChance;
    stages = conversionStages;
    for (std::vector<double>* table : {&stageExamined, &stageCaptures})
        table->assign(static_cast<std::size_t>(stages) * static_cast<std::size_t>(bins), 0);
    for (std::vector<double>* table : {&initiatorPairs, &initiatorContacts})
        table->assign(static_cast<std::size_t>(stages), 0);
}

// Tables are added by flat index, and a pair's index is a * bins + b, so two filled tallies must
// have the same number of bins. With different numbers, the same index would mean different pairs.
void KernelTally::Add(const KernelTally& other) {
    bins = std::max(bins, other.bins);
    passes += other.passes;
    for (auto [sum, more] : {std::pair{&exposure, &other.exposure}, std::pair{&contacts, &other.contacts},
                             std::pair{&bonds, &other.bonds}, std::pair{&endSizes, &other.endSizes},
                             std::pair{&startSizes, &other.startSizes}, std::pair{&standing, &other.standing},
                             std::pair{&broken, &other.broken}, std::pair{&examined, &other.examined},
                             std::pair{&captures, &other.captures}, std::pair{&turns, &other.turns},
                             std::pair{&lengths, &other.lengths}, std::pair{&waitingFree, &other.waitingFree},
                             std::pair{&initiatorPairs, &other.initiatorPairs},
                             std::pair{&initiatorContacts, &other.initiatorContacts},
                             std::pair{&rejoinPairs, &other.rejoinPairs}, std::pair{&rejoinContacts, &other.rejoinContacts}})
        AddInto(*sum, *more);
    stages = std::max(stages, other.stages);
    for (auto [sum, more] : {std::pair{&stageExposure, &other.stageExposure}, std::pair{&stageContacts, &other.stageContacts},
                             std::pair{&grownExposure, &other.grownExposure}, std::pair{&grownContacts, &other.grownContacts},
                             std::pair{&stageExamined, &other.stageExamined}, std::pair{&stageCaptures, &other.stageCaptures}})
        AddInto(*sum, *more);
    initiatorTurns += other.initiatorTurns;
    starts += other.starts;
    startExamined += other.startExamined;
    // A chance is a setting and not a count, so it is not summed; 0 means not yet set, and the
    // first nonzero one stays.
    if (probBond == 0) probBond = other.probBond;
}
