#pragma once

// The chain-growth program's own globals, beside the shared ones of
// ApplicationGlobals.hpp.
extern int N_Initiators;  // initiators at the next start, 0 to N_Beads
