#pragma once

// One monomer of the box. Bonds are non-owning links to beads of the same
// Simulation and are always symmetric: b.next == c exactly when c.prev == b.
class Bead {
public:
    double x;
    double y;
    Bead* next;
    Bead* prev;
    bool active;  // reactive chain end or waiting initiator (chain growth only)
    int chainID;  // chain or molecule number, -1 while the bead belongs to none

    Bead(double x, double y);
};
