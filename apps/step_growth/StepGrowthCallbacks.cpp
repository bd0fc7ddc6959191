/*
 * Button handlers for step growth: P_UB moves by 1 or 10 with maxUnbondingSetting as its upper
 * limit, and useColors is read by BeadColor.
 */
#include "apps/step_growth/StepGrowthCallbacks.hpp"

#include "apps/step_growth/StepGrowthGlobals.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/CommonCallbacks.hpp"

void Decrease_PUB_10() { P_UB = LowerBy(P_UB, 10); }
void Decrease_PUB_1() { P_UB = LowerBy(P_UB, 1); }
void Increase_PUB_1() { P_UB = RaiseBy(P_UB, 1, maxUnbondingSetting); }
void Increase_PUB_10() { P_UB = RaiseBy(P_UB, 10, maxUnbondingSetting); }
void ToggleColors() { useColors = !useColors; }
