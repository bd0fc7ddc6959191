#pragma once

// The chain-growth page's own setting, beside the shared ones of PageState.
extern int N_Initiators;  // initiators at the next start, 0 to N_Beads; starts at 5
