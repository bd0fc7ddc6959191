/*
 * Recounts from the beads what a valid box must satisfy and collects each violation as a line of
 * text in a Report. CheckInvariants runs its checks in a fixed order, because the later ones
 * follow pointers that the earlier ones have verified. CheckMoves runs only the position and
 * length checks and relies on the pointers being sound. Both loop over the clamped count from
 * CheckedCount.
 */
#include "tests/support/Invariants.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "sim/Simulation.hpp"
#include "tests/support/MoveTracker.hpp"

namespace {

// The bond tolerance of the bond test: 0.4 in single precision.
constexpr double bondTolerance = static_cast<double>(0.4f);

class Report {
public:
    std::vector<std::string> lines;
    template <class... Parts>
    void Add(const Parts&... parts) {
        std::ostringstream out;
        // Seventeen significant digits identify a double exactly, so a length just past the limit
        // is not printed as the limit itself.
        out.precision(17);
        (out << ... << parts);
        lines.push_back(out.str());
    }
};

// Full reduction to the nearest image, independent of the product's
// single-correction rule.
double NearestImage(double d, double length) { return d - length * std::round(d / length); }

bool SameFloat(float reported, float expected) {
    if (std::isnan(expected)) return std::isnan(reported);
    return std::fabs(reported - expected) <= 1e-5f * std::fmax(1.0f, std::fabs(expected));
}

void CheckBondLinks(const Simulation& sim, int n, const std::unordered_map<const Bead*, int>& index, Report& report) {
    // Bead i's link `side` to `linked`, which must be a bead of the box whose
    // link the other way is bead i.
    const auto checkLink = [&](int i, const char* side, const Bead* linked, const Bead* linkedBack) {
        // A null link is a chain end and needs no partner.
        if (!linked) return;
        auto it = index.find(linked);
        if (it == index.end())
            report.Add("bead ", i, ": ", side, " points to no bead of this box");
        else if (linkedBack != sim.beads[i])
            report.Add("bead ", i, ": ", side, " ", it->second, " does not point back");
    };
    for (int i = 0; i < n; ++i) {
        const Bead* b = sim.beads[i];
        checkLink(i, "next", b->next, b->next ? b->next->prev : nullptr);
        checkLink(i, "prev", b->prev, b->prev ? b->prev->next : nullptr);
    }
}

// The box's own reading of a displacement: at most one box length added or
// taken away, only beyond half a box length.
double SingleCorrection(double d, double length) {
    // In a box of length 60, 58 reads as -2, but 118 reads as 58 although its nearest image is -2.
    // Both readings agree in size while the displacement stays below 1.5 lengths.
    if (d > 0.5 * length) return d - length;
    if (d < -0.5 * length) return d + length;
    return d;
}

// Bonded beads are those of this box (checked by CheckBondLinks).
//
// Mobility: each bond passes the bond test as a move reads it, from the two
// beads' present positions (the single-correction minimum image, 2 +- 0.4
// strictly). The test is then passed on an open neighbourhood of each bead's
// position, so every small enough move of either bead keeps this bond: no
// bead is frozen by its bonds. (Angles are left out: a bead's bend can be
// pushed past the limit by its neighbours' moves, and it then waits for them.)
void CheckBondLengths(const Simulation& sim, int n, Report& report) {
    for (int i = 0; i < n; ++i) {
        const Bead* b = sim.beads[i];
        // Following only `next` visits each bond once.
        if (b->next) {
            const double dx = b->next->x - b->x;
            const double dy = b->next->y - b->y;
            if (std::fabs(dx) >= 1.5 * sim.SizeX || std::fabs(dy) >= 1.5 * sim.SizeY)
                report.Add("bond from bead ", i, ": coordinates ", dx, ", ", dy,
                           " apart, beyond what the minimum image reduces");
            const double length = std::hypot(NearestImage(dx, sim.SizeX), NearestImage(dy, sim.SizeY));
            // The negated comparison also reports a NaN length, since every comparison with NaN is
            // false. In CheckInvariants this runs before the coordinates are tested for being
            // finite.
            if (!(std::fabs(length - 2.0) < bondTolerance)) report.Add("bond from bead ", i, ": length ", length);
            // A bond can pass the nearest-image test and fail here: dx = 118 in a box of 60 is
            // truly 2 long but is read as 58.
            const double read = std::hypot(SingleCorrection(dx, sim.SizeX), SingleCorrection(dy, sim.SizeY));
            if (!(std::fabs(read - 2.0) < bondTolerance))
                report.Add("bond from bead ", i, ": both beads frozen, every move reads the bond as ", read, " long");
        }
    }
}

// In a set of linear chains every bead is reached from exactly one start; a
// bead on a ring is reached from none.
void CheckNoRings(const Simulation& sim, int n, Report& report) {
    // Needs symmetric links. With a chain of 3 beads and a ring of 4, the walks reach 3 of 7 and 4
    // are reported. The bound on `reached` ends the walk even if the links loop.
    int reached = 0;
    for (int i = 0; i < n; ++i) {
        if (sim.beads[i]->prev) continue;
        for (const Bead* b = sim.beads[i]; b && reached <= n; b = b->next) ++reached;
    }
    if (reached != n)
        report.Add(n - reached, " beads lie on rings (reached ", reached, " of ", n, " from chain starts)");
}

void CheckPositions(const Simulation& sim, int n, const InvariantInput& input, Report& report) {
    for (int i = 0; i < n; ++i) {
        const Bead* b = sim.beads[i];
        if (!std::isfinite(b->x) || !std::isfinite(b->y)) {
            report.Add("bead ", i, ": coordinates ", b->x, ", ", b->y, " not finite");
            // A non-finite coordinate is reported once, without a second line for being outside
            // the box.
            continue;
        }
        // The range is half open: in a box of 60, 0 is inside and 60 is outside, being the same
        // place as 0.
        const bool inBox = 0 <= b->x && b->x < sim.SizeX && 0 <= b->y && b->y < sim.SizeY;
        // The size test covers a tracker that holds fewer entries than the box has beads.
        const bool placed =
            input.tracker && i < static_cast<int>(input.tracker->repositioned.size()) && input.tracker->repositioned[i];
        if (placed && input.model == Model::StepGrowth)
            report.Add("bead ", i, ": moved by a reaction pass");
        else if (placed && !b->prev)
            report.Add("bead ", i, ": placed by a capture but has no predecessor");
        if (!inBox) report.Add("bead ", i, ": at ", b->x, ", ", b->y, " outside the box");
    }
}

// Counts the chain beads in two ways, by walking the links from each initiator and by reading each
// bead's chainID, then compares the two totals and any reported statistics.
void CheckChains(const Simulation& sim, int n, const InvariantInput& input, Report& report) {
    const int chains = sim.nInitiators;
    // The loop below indexes beads by chain number, so a count outside the list has to stop the
    // check here.
    if (chains < 0 || chains > n) {
        report.Add("nInitiators ", chains, " outside 0..", n);
        return;
    }
    int inChains = 0;
    int longest = 0;
    // Starts above any valid length so that the first chain replaces it. With no chains it stays n
    // + 1, and a reported shortest length is compared with that.
    int shortest = n + 1;
    float lengthSum = 0;
    for (int j = 0; j < chains; ++j) {
        const Bead* start = sim.beads[j];
        if (start->prev) report.Add("chain ", j, ": its initiator has a predecessor");
        int length = 0;
        for (const Bead* b = start; b && length <= n; b = b->next) {
            ++length;
            if (b->chainID != j) report.Add("chain ", j, ": bead ", length - 1, " along it carries ", b->chainID);
            // Requiring an active bead to be the last one also limits each chain to one active
            // bead.
            if (b->active && b->next) report.Add("chain ", j, ": active bead ", length - 1, " is not its end");
        }
        inChains += length;
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
        lengthSum += static_cast<float>(length);
    }
    int carryingNumber = 0;
    for (int i = 0; i < n; ++i) {
        const Bead* b = sim.beads[i];
        if (b->chainID == -1) {
            if (b->next || b->prev || b->active) report.Add("free bead ", i, ": bonded or active");
        } else if (b->chainID < 0 || b->chainID >= chains) {
            report.Add("bead ", i, ": chainID ", b->chainID, " names no chain");
        } else {
            ++carryingNumber;
        }
    }
    // A difference reveals, for instance, a bead that carries a valid number but is not linked to
    // that chain's initiator.
    if (carryingNumber != inChains)
        report.Add(carryingNumber, " beads carry a chain number but the chains hold ", inChains);

    if (!input.chainStatistics) return;
    const ChainStatistics& s = *input.chainStatistics;
    // Chains of 3 and 5 beads give a mean of 4. No chains gives 0/0, a NaN that SameFloat accepts
    // only from a NaN report; an empty box does the same to the conversion.
    const float M_n = lengthSum / static_cast<float>(chains);
    const float conversion = static_cast<float>(carryingNumber) / static_cast<float>(n);
    if (s.longest != longest) report.Add("LongestChain ", s.longest, ", counted ", longest);
    if (s.shortest != shortest) report.Add("ShortestChain ", s.shortest, ", counted ", shortest);
    if (!SameFloat(s.M_n, M_n)) report.Add("M_n ", s.M_n, ", counted ", M_n);
    if (!SameFloat(s.conversion, conversion)) report.Add("Conversion ", s.conversion, ", counted ", conversion);
}

void CheckMolecules(const Simulation& sim, int n, const InvariantInput& input, Report& report) {
    if (sim.nInitiators != 0) report.Add("nInitiators ", sim.nInitiators, " in step growth");
    int bonds = 0;
    for (int i = 0; i < n; ++i) {
        if (sim.beads[i]->active) report.Add("bead ", i, ": active in step growth");
        if (sim.beads[i]->next) ++bonds;
    }
    // chainID is compared with molecule numbers only when the caller supplies a count.
    if (!input.molecules) return;
    const int molecules = *input.molecules;
    // A linear molecule of k beads has k - 1 bonds, so 10 beads in 4 molecules must have 6.
    if (n - molecules != bonds) report.Add(n, " beads in ", molecules, " molecules but ", bonds, " bonds");
    int nextNumber = 0;
    for (int i = 0; i < n; ++i) {
        const Bead* b = sim.beads[i];
        // Each new number must be the next unused one: 0, 0, 1, 0, 2 passes, while 0, 2 is
        // reported at the second bead, where at most 1 fits.
        if (b->chainID == nextNumber)
            ++nextNumber;
        else if (b->chainID < 0 || b->chainID > nextNumber)
            report.Add("bead ", i, ": molecule number ", b->chainID, " where at most ", nextNumber, " fits");
        if (b->next && b->next->chainID != b->chainID)
            report.Add("bead ", i, ": molecule ", b->chainID, " bonded to molecule ", b->next->chainID);
    }
    if (nextNumber != molecules) report.Add(nextNumber, " molecule numbers used, NMolecules said ", molecules);
}

// Clamps the count to the list, so a wrong nBeads is reported without the loops reading past the
// end: 12 with 10 beads gives 10, and -1 gives 0.
int CheckedCount(const Simulation& sim, Report& report) {
    const int size = static_cast<int>(sim.beads.size());
    if (sim.nBeads != size) report.Add("nBeads ", sim.nBeads, " but beads holds ", size);
    return std::min(std::max(sim.nBeads, 0), size);
}

}  // namespace

std::vector<std::string> CheckMoves(const Simulation& sim, const InvariantInput& input) {
    Report report;
    const int n = CheckedCount(sim, report);
    CheckPositions(sim, n, input, report);
    CheckBondLengths(sim, n, report);
    return report.lines;
}

std::vector<std::string> CheckInvariants(const Simulation& sim, const InvariantInput& input) {
    Report report;
    const int n = CheckedCount(sim, report);

    std::unordered_map<const Bead*, int> index;
    for (int i = 0; i < n; ++i) {
        if (!sim.beads[i]) {
            report.Add("bead ", i, " is null");
            // The other checks dereference every bead, so a null ends the run.
            return report.lines;
        }
        // emplace keeps the first position when a pointer repeats.
        if (!index.emplace(sim.beads[i], i).second) report.Add("bead ", i, " appears twice in beads");
    }
    // Comparing the number of lines stops only on link faults; a wrong count or a repeated bead
    // reported earlier does not end the run.
    const std::size_t before = report.lines.size();
    CheckBondLinks(sim, n, index, report);
    if (report.lines.size() != before) return report.lines;  // lengths and chains assume sound links
    CheckBondLengths(sim, n, report);
    CheckNoRings(sim, n, report);
    CheckPositions(sim, n, input, report);
    if (input.model == Model::ChainGrowth)
        CheckChains(sim, n, input, report);
    else
        CheckMolecules(sim, n, input, report);
    return report.lines;
}

std::string Describe(const std::vector<std::string>& violations) {
    std::string text;
    // Caps a long failure message: 23 violations give 20 lines and then "... and 3 more".
    const std::size_t shown = std::min<std::size_t>(violations.size(), 20);
    for (std::size_t i = 0; i < shown; ++i) text += violations[i] + "\n";
    if (violations.size() > shown) text += "... and " + std::to_string(violations.size() - shown) + " more\n";
    return text;
}
