#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "lab/well_mixed/WellMixedRandom.hpp"
#include "lab/well_mixed/WellMixedRun.hpp"

// Step growth without space. Every bead is a monomer; molecules are linear
// chains along `next`. As in the box, contact is a relation between two
// beads, fixed for the whole pass: at the pass's start each pair of beads is
// in contact independently with chance 1 - exp(-k / A), once, however many
// of its beads search. The pass then visits every bead in index order, as
// the box's TryBonding: a chain end (a bead without next) bonds to the
// lowest-indexed bead in contact with it that is a chain start (a bead
// without prev) at that moment, the start of its own chain excluded (that
// bond would close a ring); a bead that has a next at the end of its turn
// then breaks that bond with chance probUnbond. An end that bonds nothing
// makes no draw.
//
// So two touching monomers are one contact, as in the box: at the pass where
// they meet, the first of them in index order bonds to the second, and the
// second's own turn finds its contact already bonded to it (a ring); only if
// that bond broke at once does the second bond back, to the same contact.
//
// The contacts are drawn by skipping over the pairs, taken in order (0,1),
// (0,2), ..., (0,N-1), (1,2), ...: the gap to the next pair in contact is
// geometric, one draw per contact, so a pass costs O(N + contacts) whatever
// the chance.
class WellMixedStepGrowth : public WellMixedRun {
public:
    explicit WellMixedStepGrowth(const WellMixedSetup& setup);

    void Pass() override;
    void CountLengths(std::vector<long>& counts) const override;
    ReactionCount Reactions() const override;

    // The last pass's contacts, both directions of each, sorted by bead and
    // then by partner: what a measurement of the kernel reads after a pass.
    const std::vector<std::pair<int, int>>& Contacts() const { return contacts_; }

    int beads;
    double rate;  // k / A
    double probUnbond;
    std::vector<int> next;  // by bead, -1 for none
    std::vector<int> prev;
    int molecules;  // the beads without prev: every molecule has one start

protected:
    // Draws this pass's contacts into contacts_, both directions of each,
    // sorted by bead, then by partner. A model whose pairs meet by another
    // chance (KernelStepGrowth) draws them its own way; the turns that follow
    // are the same.
    virtual void DrawContacts();
    // Adds both directions of the contacts drawn, in bead order.
    void SortContacts();
    // The start of `end`'s own chain: the end itself for a monomer.
    int OwnStart(int end) const;
    WellMixedRandom random_;
    std::vector<std::pair<int, int>> contacts_;  // (bead, partner in contact)

private:
    // Every bead's turn, in index order, on this pass's contacts.
    void TakeTurns();
};
