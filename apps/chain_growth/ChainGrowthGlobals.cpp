#include "ApplicationGlobals.hpp"
#include "ChainGrowthGlobals.hpp"
#include "InitOrder.hpp"

int N_Initiators = 5;

// Chain colours, by chain number modulo 6.
sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {sf::Color::Black, sf::Color::Blue,    sf::Color::Cyan,
                                                 sf::Color::Green, sf::Color::Magenta, sf::Color::Yellow};
