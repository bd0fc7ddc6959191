/*
 * Defines the state, controls and world that the page's code shares, and resets them together.
 * After ResetPage the panel is empty and must be built again before any label lookup.
 */
#include "web/PageState.hpp"

#include "sim/InitOrder.hpp"
#include "web/PageProgram.hpp"

PageState page TAVIR_INIT_SHARED;
PageControls pageControls TAVIR_INIT_SHARED;
Simulation pageWorld TAVIR_INIT_SHARED(pageWindowY / 10, pageWindowY / 10);

void ResetPage() {
    page = PageState();
    pageControls = PageControls();
    pageWorld.DeleteBeads();
    pageWorld.probBond = 0;
    pageWorld.probUnbond = 0;
    pageWorld.ignoreAngles = Simulation::ignoresAnglesByDefault;
    pageWorld.maxAngle = 90;
    pageProgram.ResetOwnSettings();
}
