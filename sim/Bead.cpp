#include "Bead.hpp"

Bead::Bead(double x, double y)
    : x(x), y(y), next(nullptr), prev(nullptr), active(false), chainID(-1) {}
