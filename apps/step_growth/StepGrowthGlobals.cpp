#include "StepGrowthGlobals.hpp"

#include "ApplicationGlobals.hpp"
#include "InitOrder.hpp"

namespace {

constexpr bool startUseColors = true;

}  // namespace

bool useColors = startUseColors;

const sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {sf::Color::Blue,    sf::Color::Cyan,   sf::Color::Green,
                                                      sf::Color::Magenta, sf::Color::Yellow, sf::Color::Black};

void step_growth::ResetGlobals() {
    ResetSharedGlobals();
    useColors = startUseColors;
}
