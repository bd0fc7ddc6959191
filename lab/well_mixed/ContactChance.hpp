#pragma once

// Where the box has positions, the well-mixed model has one number: the area
// k of the ring of centre distances at which two beads are in contact. A
// searching end meets a given bead, placed uniformly in a box of area A, with
// chance k / A; over the many passes' worth of independent positions the
// well-mixed model treats each meeting as its own Poisson event, so the chance
// is 1 - exp(-k / A).

// The contact ring's area, pi (r_out^2 - r_in^2), from the capture test
// |d^2 - contactDistanceSquared| < contactTolerance: 2 pi contactTolerance,
// about 1.005 box units^2.
double ContactRingArea();

// 1 - exp(-k / area): the chance that one end is in contact with one given
// bead at a pass.
double ContactChancePerPass(double k, double area);
