// Numbers the molecules by the lowest position of any of their beads. The
// walks end because step growth never closes a ring.
#include "sim/Simulation.hpp"

int Simulation::NMolecules() {
    const int n = nBeads;
    if (n <= 0) return 0;
    for (int i = 0; i < n; ++i) beads[i]->chainID = -1;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        Bead* b = beads[i];
        if (b->chainID != -1) continue;
        for (Bead* p = b->next; p; p = p->next) p->chainID = m;
        for (Bead* p = b->prev; p; p = p->prev) p->chainID = m;
        b->chainID = m;
        ++m;
    }
    return m;
}
