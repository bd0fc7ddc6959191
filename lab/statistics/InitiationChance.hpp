#pragma once

#include <vector>

// A waiting initiator's chance to meet one free bead at a pass, from its turns
// as a measurement of the box sees them. At a turn its start draw succeeds
// with the known chance q (probBond); it then captures the first free bead in
// index order that it meets, each with the unknown chance c. A turn with a
// capture shows which bead it took, the r-th free one, so that r - 1 beads
// were not met; a turn without one cannot tell a failed draw from a search
// that met nothing. With F free beads, the likelihood of the turns is
//
//   prod over starts  q (1 - c)^(r - 1) c
//   prod over others  1 - q + q (1 - c)^F
//
// and the chance returned maximises it (golden-section search on log c).
//   starts         turns with a capture
//   startExamined  the sum of r over them
//   waitingFree[F] turns without one, with F free beads
// 0 when there are turns but no start; NaN without any turn.
double InitiationChance(double probBond, double starts, double startExamined, const std::vector<double>& waitingFree);
