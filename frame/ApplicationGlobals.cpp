#include "ApplicationGlobals.hpp"

#include "InitOrder.hpp"
#include "ProgramHooks.hpp"

// Defined here in their order of initialisation, after the random source and
// before each program's own globals.
const double WindowX = 800.0;
const double WindowY = 600.0;
int P_B = 50;
int N_Beads = 300;
int stepsPerFrame = 250;
const int BondingSteps = 100;
UserControl controls TAVIR_INIT_SHARED;
int P_UB = 0;
bool runSimulation = false;
int shiftX = 0;
int shiftY = 0;
Simulation World TAVIR_INIT_SHARED(WindowY / 10, WindowY / 10);

Program program = {};
