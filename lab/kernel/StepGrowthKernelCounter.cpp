/*
 * Turns the bonds before and after a pass, and the contacts during it, into counts by molecule
 * size. Begin takes a snapshot of the bonds, measures each molecule and counts the pairs that
 * could bond; Contact and End then look everything up in that snapshot, so the calls must come in
 * that order. Two memories outlive a pass: which beads joined lately, and which start each end
 * broke from. Pairs of the second kind are moved out of the ordinary tables, on the exposure side
 * in Begin and on the contact side in Contact, so that the two sides stay comparable.
 */
#include "lab/kernel/StepGrowthKernelCounter.hpp"

#include <algorithm>

#include "lab/well_mixed/ConversionStages.hpp"
#include "lab/well_mixed/SizeBins.hpp"

void StepGrowthKernelCounter::Begin(const std::vector<int>& next, const std::vector<int>& prev) {
    // Copies, because the pass changes the bonds and End has to compare the new ones with these.
    next_ = next;
    prev_ = prev;
    const std::size_t n = next.size();
    start_.assign(n, -1);
    size_.assign(n, 0);
    place_.assign(n, 0);
    molecules_.assign(static_cast<std::size_t>(tally_.bins), 0);
    beadsIn_.assign(static_cast<std::size_t>(tally_.bins), 0);
    notGrown_.assign(static_cast<std::size_t>(tally_.bins), 0);
    // Kept from pass to pass unless the number of beads changes. The -1 matches no pass number, so
    // nothing counts as grown at the first pass.
    if (joined_.size() != n) joined_.assign(n, -1);
    grown_.assign(n, 0);
    for (std::size_t s = 0; s < n; ++s) {
        if (prev[s] >= 0) continue;
        long size = 0;
        // From the start onwards, the running size is also each bead's place: 1 at the start, the
        // full size at the end.
        for (int b = static_cast<int>(s); b >= 0; b = next[static_cast<std::size_t>(b)]) {
            start_[static_cast<std::size_t>(b)] = static_cast<int>(s);
            place_[static_cast<std::size_t>(b)] = ++size;
        }
        bool grown = false;  // a bead of it joined at the pass before (pass_ is still that pass)
        for (int b = static_cast<int>(s); b >= 0; b = next[static_cast<std::size_t>(b)]) grown |= joined_[static_cast<std::size_t>(b)] == pass_;
        for (int b = static_cast<int>(s); b >= 0; b = next[static_cast<std::size_t>(b)]) {
            size_[static_cast<std::size_t>(b)] = size;
            grown_[static_cast<std::size_t>(b)] = grown;
        }
        const std::size_t bin = static_cast<std::size_t>(std::min(SizeBinOf(size), tally_.bins - 1));
        notGrown_[bin] += grown ? 0 : 1;
        molecules_[bin] += 1;
        beadsIn_[bin] += static_cast<double>(size);
    }
    long molecules = 0;
    for (double m : molecules_) molecules += static_cast<long>(m);
    // Cell(bins, 0) is bins * bins, the length of one stage's block. With 10 bins, stage 2 begins
    // at 200, and adding a cell's index gives its place in the stage tables.
    stage_ = static_cast<std::size_t>(ConversionStageOf(molecules, static_cast<long>(n))) * Cell(tally_.bins, 0);
    AddExposure();
    // Moved on after the grown test above, which needs the previous pass's number, and before the
    // remembered pairs, so that a bond broken in the last pass has lag 1 now.
    ++pass_;
    AddRememberedPairs();
    ++tally_.passes;
}

void StepGrowthKernelCounter::AddExposure() {
    // The end of a molecule of bin a and the start of another of bin b:
    // n_a n_b pairs, less the molecules' own when a = b; two monomers are one
    // pair, so bin (0, 0) counts each pair of monomers once.
    for (int a = 0; a < tally_.bins; ++a) {
        const double na = molecules_[static_cast<std::size_t>(a)];
        const double sa = beadsIn_[static_cast<std::size_t>(a)];
        if (na == 0) continue;
        for (int b = 0; b < tally_.bins; ++b) {
            const double nb = molecules_[static_cast<std::size_t>(b)];
            const double sb = beadsIn_[static_cast<std::size_t>(b)];
            const std::size_t cell = Cell(a, b);
            if (a == 0 && b == 0) {
                const double pairs = na * (na - 1) / 2;
                // Pairs with at least one grown molecule are all the pairs less those where
                // neither has grown; the general case below does the same. With 3 ends and 2
                // starts in different bins, of which 2 and 1 have not grown, that is 6 - 2 = 4.
                tally_.grownExposure[stage_ + cell] += pairs - notGrown_[0] * (notGrown_[0] - 1) / 2;
                tally_.exposure[cell] += pairs;
                tally_.stageExposure[stage_ + cell] += pairs;
                tally_.endSizes[cell] += pairs;
                tally_.startSizes[cell] += pairs;
                continue;
            }
            const bool same = a == b;
            const double oa = notGrown_[static_cast<std::size_t>(a)], ob = notGrown_[static_cast<std::size_t>(b)];
            tally_.grownExposure[stage_ + cell] += na * nb - (same ? na : 0) - (oa * ob - (same ? oa : 0));
            tally_.exposure[cell] += na * nb - (same ? na : 0);
            tally_.stageExposure[stage_ + cell] += na * nb - (same ? na : 0);
            // Each end's size counts once for each start it could meet. Within one bin that is one
            // start fewer, since a molecule's own start is left out, hence the subtraction of the
            // bin's beads.
            tally_.endSizes[cell] += sa * nb - (same ? sa : 0);
            tally_.startSizes[cell] += na * sb - (same ? sb : 0);
        }
    }
}

void StepGrowthKernelCounter::AddRememberedPairs() {
    const std::size_t n = next_.size();
    // Sized before the return below, since End writes to these arrays even when the tally has no
    // rejoin tables.
    if (rejoinStart_.size() != n) {
        rejoinStart_.assign(n, -1);
        rejoinPass_.assign(n, 0);
    }
    rejoinLag_.assign(n, 0);
    // Without those tables the lags stay 0, so such pairs remain in the ordinary exposure and
    // their contacts are counted there too.
    if (tally_.rejoinPairs.size() < static_cast<std::size_t>(rejoinLags)) return;
    for (std::size_t e = 0; e < n; ++e) {
        const int s = rejoinStart_[e];
        if (s < 0) continue;
        const std::size_t start = static_cast<std::size_t>(s);
        const long lag = pass_ - rejoinPass_[e];
        // Forgotten once past the lags, or once either bead has bonded (or
        // the start has become its end's own molecule's).
        if (lag > rejoinLags || next_[e] >= 0 || prev_[start] >= 0 || start_[e] == s) {
            rejoinStart_[e] = -1;
            continue;
        }
        rejoinLag_[e] = static_cast<int>(lag);
        tally_.rejoinPairs[static_cast<std::size_t>(lag - 1)] += 1;
        const std::size_t cell = Cell(std::min(SizeBinOf(size_[e]), tally_.bins - 1), std::min(SizeBinOf(size_[start]), tally_.bins - 1));
        // AddExposure worked from bin totals and so included this pair; it is taken out of each
        // table it went into, with the same cell and sizes.
        tally_.exposure[cell] -= 1;
        tally_.stageExposure[stage_ + cell] -= 1;
        if (grown_[e] || grown_[start]) tally_.grownExposure[stage_ + cell] -= 1;
        tally_.endSizes[cell] -= static_cast<double>(size_[e]);
        tally_.startSizes[cell] -= static_cast<double>(size_[start]);
    }
}

// A true result tells Contact to leave the pair out of the ordinary contacts, matching its removal
// from the exposure. A lag of 0 means the end has no remembered pair at this pass.
bool StepGrowthKernelCounter::RememberedContact(std::size_t end, int start) {
    if (end >= rejoinLag_.size() || rejoinLag_[end] == 0 || rejoinStart_[end] != start) return false;
    tally_.rejoinContacts[static_cast<std::size_t>(rejoinLag_[end] - 1)] += 1;
    return true;
}

void StepGrowthKernelCounter::Contact(int x, int y) {
    const std::size_t i = static_cast<std::size_t>(x), j = static_cast<std::size_t>(y);
    if (x == y || start_[i] == start_[j]) return;  // one molecule: a ring
    const bool xEndYStart = next_[i] < 0 && prev_[j] < 0;
    const bool yEndXStart = next_[j] < 0 && prev_[i] < 0;
    const int binX = std::min(SizeBinOf(size_[i]), tally_.bins - 1);
    const int binY = std::min(SizeBinOf(size_[j]), tally_.bins - 1);
    // Both ways only for two monomers: one pair.
    if (!xEndYStart && !yEndXStart) return;
    // The second test is skipped once the first succeeds, so one contact adds at most one rejoin
    // contact.
    if ((xEndYStart && RememberedContact(i, y)) || (yEndXStart && RememberedContact(j, x))) return;
    // The table's first index belongs to the molecule whose end takes part, whatever the order of
    // x and y. If x is a monomer and y the end of a five-bead chain, the cell is (bin of 5, bin of
    // 1).
    const std::size_t cell = xEndYStart ? Cell(binX, binY) : Cell(binY, binX);
    tally_.contacts[cell] += 1;
    tally_.stageContacts[stage_ + cell] += 1;
    if (grown_[i] || grown_[j]) tally_.grownContacts[stage_ + cell] += 1;
}

void StepGrowthKernelCounter::End(const std::vector<int>& next) {
    const std::size_t n = std::min(next.size(), next_.size());
    for (std::size_t b = 0; b < n; ++b) {
        const int before = next_[b];
        const int after = next[b];
        const int binB = std::min(SizeBinOf(size_[b]), tally_.bins - 1);
        if (before < 0) {
            // A bond made at b's turn and still standing; one broken at once
            // is not seen.
            if (after >= 0) {
                // Both beads are marked, and the next Begin spreads the mark to each bead of the
                // molecules they are then in.
                joined_[b] = pass_;
                joined_[static_cast<std::size_t>(after)] = pass_;
            }
            if (after >= 0)
                tally_.bonds[Cell(binB, std::min(SizeBinOf(size_[static_cast<std::size_t>(after)]), tally_.bins - 1))] += 1;
            continue;
        }
        // A bond of the pass's start, which had its one unbonding draw at b's turn.
        const long left = place_[b];
        const std::size_t cell = Cell(std::min(SizeBinOf(left), tally_.bins - 1),
                                      std::min(SizeBinOf(size_[b] - left), tally_.bins - 1));
        tally_.standing[cell] += 1;
        // Any change of the next bead means the old bond broke, even if b has bonded elsewhere by
        // now. In that case the next Begin drops the remembered pair.
        if (after == before) continue;
        tally_.broken[cell] += 1;
        rejoinStart_[b] = before;
        rejoinPass_[b] = pass_;
    }
}
