#include "Bead.hpp"
#include "ChainGrowthGlobals.hpp"

//   chainID  active  fill
//   -1       false   white
//   j >= 0   false   ColorLibrary[j % 6]
//   any      true    red (reactive end or waiting initiator)
namespace chain_growth {

sf::Color BeadColor(const Bead& bead) {
    if (bead.active) return sf::Color::Red;
    if (bead.chainID >= 0) return ColorLibrary[bead.chainID % 6];
    return sf::Color::White;
}

}  // namespace chain_growth
