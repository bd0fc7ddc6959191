#include "Simulation.hpp"

#include <cmath>

#include "RandomHelper.hpp"
#include "SimulationConstants.hpp"

Simulation::Simulation(double SizeX, double SizeY)
    : SizeX(SizeX),
      SizeY(SizeY),
      nBeads(0),
      nInitiators(0),
      probBond(0),
      probUnbond(0),
      ignoreAngles(ignoresAnglesByDefault),
      maxAngle(90) {}

Simulation::~Simulation() { DeleteBeads(); }

namespace {

void Wrap(double& coordinate, double length) {
    while (coordinate < 0) coordinate += length;
    coordinate = std::fmod(coordinate, length);
}

// A single correction: a component is reduced only if it lies within
// 1.5 box lengths, and exactly half a box length is left unchanged.
void MinimumImage(double& component, double length) {
    if (component > 0.5 * length)
        component -= length;
    else if (component < -0.5 * length)
        component += length;
}

bool BondLengthAcceptable(double squaredDistance) {
    const double d = std::sqrt(squaredDistance);
    return std::fabs(d - constants::bondLength) < constants::bondTolerance;  // NaN fails
}

}  // namespace

void Simulation::ApplyPeriodicity(double& x, double& y) {
    Wrap(x, SizeX);
    Wrap(y, SizeY);
}

void Simulation::ApplyPeriodicityDisplacement(double& dx, double& dy) {
    MinimumImage(dx, SizeX);
    MinimumImage(dy, SizeY);
}

double Simulation::SquaredDistance(double fromX, double fromY, double toX, double toY) {
    double dx = toX - fromX;
    double dy = toY - fromY;
    ApplyPeriodicityDisplacement(dx, dy);
    return dx * dx + dy * dy;
}

bool Simulation::IsOverlapping(int index, double x, double y) {
    for (int j = 0; j < nBeads; ++j) {
        if (j == index) continue;
        const Bead* other = beads[j];
        if (SquaredDistance(x, y, other->x, other->y) < constants::overlapDistanceSquared)
            return true;
    }
    return false;
}

bool Simulation::BondsSatisfied(int index, double x, double y) {
    const Bead* bead = beads[index];
    if (bead->next && !BondLengthAcceptable(SquaredDistance(x, y, bead->next->x, bead->next->y)))
        return false;
    if (bead->prev) return BondLengthAcceptable(SquaredDistance(x, y, bead->prev->x, bead->prev->y));
    return true;
}

float Simulation::ComputeAngle(Bead* bead, double x, double y) {
    const Bead* p = bead->prev;
    if (!p) return 0;
    const Bead* q = p->prev;
    if (!q) return 0;
    const double u = std::sqrt(SquaredDistance(x, y, p->x, p->y));
    const double v = std::sqrt(SquaredDistance(p->x, p->y, q->x, q->y));
    const double w = std::sqrt(SquaredDistance(x, y, q->x, q->y));
    const double cosTheta = (u * u + v * v - w * w) / (2 * v * u);
    return static_cast<float>((constants::pi - std::acos(cosTheta)) * constants::degreesPerRadian);
}

void Simulation::Step() {
    for (int i = 0; i < nBeads; ++i) {
        Bead* bead = beads[i];
        const double g1 = normal(twister);
        const double g2 = normal(twister);
        const double dx = g1 * constants::stepScale;
        const double dy = g2 * constants::stepScale;
        const double x = bead->x + dx;
        const double y = bead->y + dy;
        if (!BondsSatisfied(i, x, y)) continue;
        // Strict, in single precision: exactly maxAngle passes, and so does NaN.
        if (!ignoreAngles && std::fabs(ComputeAngle(bead, x, y)) > maxAngle) continue;
        bead->x += dx;
        bead->y += dy;
        ApplyPeriodicity(bead->x, bead->y);
    }
}

void Simulation::DeleteBeads() {
    for (Bead* bead : beads) delete bead;
    beads.clear();
    nBeads = 0;
}

void Simulation::PlaceRandomBead() {
    const int index = nBeads;
    double x;
    double y;
    do {
        x = uniform(twister) * SizeX;  // x is always drawn before y
        y = uniform(twister) * SizeY;
    } while (IsOverlapping(index, x, y));
    beads.push_back(new Bead(x, y));
    nBeads = index + 1;
}
