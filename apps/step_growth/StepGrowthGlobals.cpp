/*
 * Defines the step-growth colour toggle and palette and restores the toggle on a reset; the
 * palette is const and needs no restoring.
 */
#include "apps/step_growth/StepGrowthGlobals.hpp"

#include "drawing/BeadFills.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "sim/InitOrder.hpp"

namespace {

// Shared by the definition and ResetGlobals, so a reset matches the program's start.
constexpr bool startUseColors = true;

}  // namespace

bool useColors = startUseColors;

const sf::Color ColorLibrary[6] TAVIR_INIT_PROGRAM = {StepGrowthPalette()[0], StepGrowthPalette()[1],
                                                      StepGrowthPalette()[2], StepGrowthPalette()[3],
                                                      StepGrowthPalette()[4], StepGrowthPalette()[5]};

void step_growth::ResetGlobals() {
    ResetSharedGlobals();
    useColors = startUseColors;
}
