#include "ChainGrowthTheory.hpp"

nlohmann::json CompareChainGrowthWithTheory(const LabSettings&, const Aggregate&) {
    return {{"law", nullptr}};
}

std::vector<double> ChainGrowthTheoryFractions(const LabSettings&, const Aggregate&, int) { return {}; }
