#pragma once

// The live view's well-mixed band against the run's own comparison: at the
// run's last pass, the band's mean of each time-curve figure is the
// well-mixed figure the comparison prints at the end, for the same
// settings, whatever the number of well-mixed replicas.
#include <gtest/gtest.h>

#include <string>

#include "lab/watch/WellMixedEnsemble.hpp"
#include "tests/lab/support/WellMixedBeside.hpp"

inline void ExpectBandEndsAtTheComparison(const LabModel& model, const LabSettings& settings) {
    const BesideRun run = RunBeside(model, settings);
    WellMixedEnsemble band(model, settings);
    band.AdvanceTo(settings.passes);
    EXPECT_EQ(band.Replicas(), run.comparison.wellMixedReplicas);
    ASSERT_EQ(band.Pass(), settings.passes);
    for (int f = 0; f < WellMixedEnsemble::figureCount; ++f) {
        std::size_t i = 0;
        while (i < model.figureNames.size() && model.figureNames[i] != WellMixedEnsemble::figureNames[f]) ++i;
        ASSERT_LT(i, run.comparison.final.figures.size());
        EXPECT_DOUBLE_EQ(band.mean[f].back(), run.comparison.final.figures[i].wellMixed.mean)
            << WellMixedEnsemble::figureNames[f];
    }
}
