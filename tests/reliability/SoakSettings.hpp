#pragma once

// How much the soak tests run. Each case of a soak table names its own seeds
// and steps per seed, the sizes of the test command; the build can raise both
// for a longer soak (README) and cap the seeds for a slower build:
//
//   TAVIR_SOAK_SEEDS      at least this many seeds per case (0: the case's own)
//   TAVIR_SOAK_STEPS      at least this many steps per seed (0: the case's own)
//   TAVIR_SOAK_SEED_CAP   at most this many seeds per case (0: no cap)
//
// Every seed of every case is a test of its own, so CTest runs them side by
// side. The seeds of a case are 1, 2, 3, ...: a run is repeatable from its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#ifndef TAVIR_SOAK_SEEDS
#define TAVIR_SOAK_SEEDS 0
#endif
#ifndef TAVIR_SOAK_STEPS
#define TAVIR_SOAK_STEPS 0
#endif
#ifndef TAVIR_SOAK_SEED_CAP
#define TAVIR_SOAK_SEED_CAP 0
#endif

inline int SoakSeeds(int caseSeeds) {
    const int seeds = std::max(caseSeeds, TAVIR_SOAK_SEEDS);
    return TAVIR_SOAK_SEED_CAP > 0 ? std::min(seeds, TAVIR_SOAK_SEED_CAP) : seeds;
}

inline long SoakSteps(long caseSteps) { return std::max(caseSteps, static_cast<long>(TAVIR_SOAK_STEPS)); }

// One run of a soak case: its settings and the seed of twister.
template <class Case>
class SoakTrial {
public:
    Case settings;
    unsigned seed;
};

template <class Case>
void PrintTo(const SoakTrial<Case>& t, std::ostream* out) {
    *out << t.settings.name << " seed " << t.seed;
}

// Every case of the table over its seeds, case by case.
template <class Case, std::size_t N>
std::vector<SoakTrial<Case>> SoakTrials(const Case (&cases)[N]) {
    std::vector<SoakTrial<Case>> trials;
    for (const Case& c : cases)
        for (int k = 1; k <= SoakSeeds(c.seeds); ++k) trials.push_back({c, static_cast<unsigned>(k)});
    return trials;
}

// Names each test of INSTANTIATE_TEST_SUITE_P after its case and seed.
struct SoakTrialName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<SoakTrial<Case>>& trial) const {
        return std::string(trial.param.settings.name) + "_seed" + std::to_string(trial.param.seed);
    }
};

// Brownian steps from one reaction pass to the next, as in both programs.
constexpr int stepsBetweenPasses = 100;
