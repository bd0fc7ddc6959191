#include "StepGrowthTheory.hpp"

nlohmann::json CompareStepGrowthWithTheory(const LabSettings&, const Aggregate&) { return {{"law", nullptr}}; }

std::vector<double> StepGrowthTheoryFractions(const LabSettings&, const Aggregate&, int) { return {}; }
