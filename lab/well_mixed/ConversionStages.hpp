#pragma once

// Stages of a run's conversion, by which a reaction kernel is also measured
// and given: the kernel of a pair of sizes changes as a run goes on (the
// beads' first passes lie as placed; later the survivors of each size lie in
// neighbourhoods the reactions have thinned or filled). A stage halves the
// unreacted fraction u = 1 - p every two stages, so the stages are fine where
// a run spends its passes at high conversion:
//
//   stage       0        1          2          3          4          ...  15
//   u = 1 - p   1-0.707  0.707-0.5  0.5-0.354  0.354-0.25 0.25-0.177      0.0055 or less
//   p           0-0.293  0.293-0.5  0.5-0.646  0.646-0.75 0.75-0.823      0.9945 or more
//
// Step growth's u is molecules / beads (every bond joins two molecules);
// chain growth's, free beads / beads. Stage s holds u in (2^(-(s+1)/2),
// 2^(-s/2)], decided in whole numbers, so that every processor and compiler
// puts a pass in the same stage.
constexpr int conversionStages = 16;

// The stage of a pass with `unreacted` of `total` units left (molecules or
// free beads of all beads); the last stage for none left, 0 for a total of 0.
int ConversionStageOf(long unreacted, long total);
// The conversions p at which a stage begins and ends (the last ends at 1).
double ConversionStageFrom(int stage);
double ConversionStageTo(int stage);
