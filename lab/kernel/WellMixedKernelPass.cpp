/*
 * Wraps one pass of a well-mixed run in a counter's calls. Begin must read the state before Pass
 * changes it, and the contacts and new bonds are read afterwards.
 */
#include "lab/kernel/WellMixedKernelPass.hpp"

#include <vector>

void MeasuredPass(WellMixedStepGrowth& run, StepGrowthKernelCounter& counter) {
    counter.Begin(run.next, run.prev);
    run.Pass();
    // Contact expects a pair once, so entries with x >= y are passed over.
    for (const auto& [x, y] : run.Contacts())
        if (x < y) counter.Contact(x, y);
    counter.End(run.next);
}

void MeasuredPass(WellMixedChainGrowth& run, ChainGrowthKernelCounter& counter) {
    std::vector<char> free(run.chainOf.size());
    for (std::size_t b = 0; b < free.size(); ++b) free[b] = run.chainOf[b] < 0;
    counter.Begin(free, run.active, run.next, run.initiators);
    run.Pass();
    counter.End(run.next);
}
