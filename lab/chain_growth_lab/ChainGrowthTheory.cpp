#include "ChainGrowthTheory.hpp"

int ChainGrowthTheoryMinLength(const LabSettings& settings) { return settings.termination > 0 ? 2 : 1; }

nlohmann::json CompareChainGrowthWithTheory(const LabSettings&, const Aggregate&) {
    return {{"law", nullptr}};
}

std::vector<double> ChainGrowthTheoryFractions(const LabSettings&, const Aggregate&, int) { return {}; }
