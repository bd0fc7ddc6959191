#include "Bead.hpp"
#include "StepGrowthGlobals.hpp"

//   next and prev  useColors  chainID  fill
//   both set       true       j >= 0   ColorLibrary[j % 6]
//   both set       false      any      white
//   both set       any        -1       white
//   either null    any        any      red (free bead or chain end)
namespace step_growth {

sf::Color BeadColor(const Bead& bead) {
    if (!bead.next || !bead.prev) return sf::Color::Red;
    if (useColors && bead.chainID >= 0) return ColorLibrary[bead.chainID % 6];
    return sf::Color::White;
}

}  // namespace step_growth
