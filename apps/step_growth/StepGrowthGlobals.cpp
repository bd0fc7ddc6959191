#include "ApplicationGlobals.hpp"
#include "InitOrder.hpp"
#include "StepGrowthGlobals.hpp"

bool useColors = true;

// Molecule colours, by molecule number modulo 6.
sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {sf::Color::Blue,    sf::Color::Cyan,   sf::Color::Green,
                                                 sf::Color::Magenta, sf::Color::Yellow, sf::Color::Black};
