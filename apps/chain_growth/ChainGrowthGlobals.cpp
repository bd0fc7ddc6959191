#include "ChainGrowthGlobals.hpp"

#include "ApplicationGlobals.hpp"
#include "InitOrder.hpp"

namespace {

constexpr int startN_Initiators = 5;

}  // namespace

int N_Initiators = startN_Initiators;

const sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {sf::Color::Black, sf::Color::Blue,    sf::Color::Cyan,
                                                      sf::Color::Green, sf::Color::Magenta, sf::Color::Yellow};

void chain_growth::ResetGlobals() {
    ResetSharedGlobals();
    N_Initiators = startN_Initiators;
}
