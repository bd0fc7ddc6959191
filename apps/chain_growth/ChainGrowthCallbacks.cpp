/*
 * Button handlers that change the chain-growth settings in the globals. A new initiator count
 * takes effect when StartWorld next runs, while P_B and P_UB reach World through
 * ApplyReactionSettings, which RefreshPanel calls.
 */
#include "apps/chain_growth/ChainGrowthCallbacks.hpp"

#include "apps/chain_growth/ChainGrowthGlobals.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/CommonCallbacks.hpp"

void Decrease_N_Initiators_10() { N_Initiators = LowerBy(N_Initiators, 10); }
void Decrease_N_Initiators_1() { N_Initiators = LowerBy(N_Initiators, 1); }
// The limit is N_Beads at the time of the click; if N_Beads drops later, RefreshPanel lowers the
// count.
void Increase_N_Initiators_1() { N_Initiators = RaiseBy(N_Initiators, 1, N_Beads); }
void Increase_N_Initiators_10() { N_Initiators = RaiseBy(N_Initiators, 10, N_Beads); }
void Decrease_PB_10() { P_B = LowerBy(P_B, 10); }
void Decrease_PB_1() { P_B = LowerBy(P_B, 1); }
void Increase_PB_1() { P_B += 1; }
void Increase_PB_10() { P_B += 10; }
void Decrease_PUB_10() { P_UB = LowerBy(P_UB, 10); }
void Decrease_PUB_1() { P_UB = LowerBy(P_UB, 1); }
void Increase_PUB_1() { P_UB += 1; }
void Increase_PUB_10() { P_UB += 10; }
void ToggleAngles() { World.ignoreAngles = !World.ignoreAngles; }
