#include "frame/ApplicationGlobals.hpp"

#include "frame/ProgramHooks.hpp"
#include "sim/InitOrder.hpp"

namespace {

// The start-up values, which ResetSharedGlobals restores.
constexpr int startP_B = 50;
constexpr int startN_Beads = 300;
constexpr int startStepsPerFrame = 250;
constexpr int startP_UB = 0;

}  // namespace

// Defined here in their order of initialisation, after the random source and
// before each program's own globals.
int P_B = startP_B;
int N_Beads = startN_Beads;
int stepsPerFrame = startStepsPerFrame;
UserControl controls TAVIR_INIT_SHARED;
int P_UB = startP_UB;
bool runSimulation = false;
int shiftX = 0;
int shiftY = 0;
Simulation World TAVIR_INIT_SHARED(WindowY / 10, WindowY / 10);

Program program = {};

void ResetSharedGlobals() {
    P_B = startP_B;
    N_Beads = startN_Beads;
    stepsPerFrame = startStepsPerFrame;
    P_UB = startP_UB;
    runSimulation = false;
    shiftX = 0;
    shiftY = 0;
    World.DeleteBeads();
    World.nInitiators = 0;
    World.probBond = 0;
    World.probUnbond = 0;
    World.ignoreAngles = Simulation::ignoresAnglesByDefault;
}
