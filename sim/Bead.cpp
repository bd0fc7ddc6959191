/*
 * Starts a bead as a free monomer.
 */
#include "sim/Bead.hpp"

// Both links null: bond symmetry holds.
Bead::Bead(double startX, double startY)
    : x(startX), y(startY), next(nullptr), prev(nullptr), active(false), chainID(-1) {}
