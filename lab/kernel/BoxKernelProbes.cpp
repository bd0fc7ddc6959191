// The box's kernel probes: the world's state read into the counters' terms.
#include <vector>

#include "lab/kernel/BeadIndex.hpp"
#include "lab/kernel/ChainGrowthKernelCounter.hpp"
#include "lab/kernel/ContactFinder.hpp"
#include "lab/kernel/KernelProbe.hpp"
#include "lab/kernel/StepGrowthKernelCounter.hpp"
#include "lab/well_mixed/SizeBins.hpp"
#include "sim/Simulation.hpp"

namespace {

// Measures step growth pass by pass. BeforePass hands the counter the bonds and the contacts
// between terminal beads, and AfterPass hands it the bonds the pass left behind. The two must
// alternate on the same world, since AfterPass reuses the index built by BeforePass.
class StepGrowthProbe : public KernelProbe {
public:
    void BeforePass(const Simulation& world) override {
        const std::vector<Bead*>& beads = world.beads;
        // The bins depend on the number of beads, known only once a world is seen, so the first
        // pass sets up the tally; later passes add to it.
        if (tally.bins == 0) tally.StartStepGrowth(SizeBinsUpTo(static_cast<long>(beads.size())));
        // Before ReadBonds, which turns bond pointers into positions through this index.
        index_.Update(beads);
        ReadBonds(beads);
        // Must precede the Terminal questions below, which are about the bonds given here.
        counter_.Begin(next_, prev_);
        // No bead moves during a pass: the contacts at its start are its own.
        terminal_.clear();
        // Positions are kept for every bead, so that a bead's number finds its own coordinates;
        // terminal_ only names the beads to be searched.
        xs_.resize(beads.size());
        ys_.resize(beads.size());
        for (std::size_t b = 0; b < beads.size(); ++b) {
            xs_[b] = beads[b]->x;
            ys_[b] = beads[b]->y;
            if (counter_.Terminal(static_cast<int>(b))) terminal_.push_back(static_cast<int>(b));
        }
        finder_.Find(xs_, ys_, terminal_, world.SizeX, world.SizeY, pairs_);
        for (const auto& [x, y] : pairs_) counter_.Contact(x, y);
    }
    void AfterPass(const Simulation& world) override {
        ReadBonds(world.beads);
        counter_.End(next_);
    }

private:
    // Writes the bonds as bead numbers, with -1 where a bead has no neighbour on that side.
    void ReadBonds(const std::vector<Bead*>& beads) {
        next_.resize(beads.size());
        prev_.resize(beads.size());
        for (std::size_t b = 0; b < beads.size(); ++b) {
            next_[b] = index_.Of(beads[b]->next);
            prev_[b] = index_.Of(beads[b]->prev);
        }
    }
    StepGrowthKernelCounter counter_{tally};
    BeadIndex index_;
    ContactFinder finder_;
    std::vector<int> next_, prev_, terminal_;
    std::vector<double> xs_, ys_;
    std::vector<std::pair<int, int>> pairs_;
};

// Measures chain growth pass by pass. Before a pass it records which beads are free, which are
// active and who follows whom, along with the contacts of initiators still waiting; after it, the
// new links alone are enough for the counter to work out the captures.
class ChainGrowthProbe : public KernelProbe {
public:
    void BeforePass(const Simulation& world) override {
        const std::vector<Bead*>& beads = world.beads;
        if (tally.bins == 0)
            tally.StartChainGrowth(SizeBinsUpTo(static_cast<long>(beads.size())), static_cast<int>(beads.size()),
                                   static_cast<double>(world.probBond));
        index_.Update(beads);
        free_.resize(beads.size());
        active_.resize(beads.size());
        for (std::size_t b = 0; b < beads.size(); ++b) {
            // A chainID of -1 marks a bead that belongs to no chain.
            free_[b] = beads[b]->chainID == -1;
            // Only the first nBeads take a turn.
            active_[b] = beads[b]->active && static_cast<int>(b) < world.nBeads;
        }
        ReadNext(beads);
        // Begin sets the conversion stage under which InitiatorContacts files its sums, so the
        // contacts have to come second.
        counter_.Begin(free_, active_, next_, world.nInitiators);
        CountInitiatorContacts(world);
    }
    // Only the links are read again: the free and active flags must stay those of the pass's
    // start, from which the counter replays it.
    void AfterPass(const Simulation& world) override {
        ReadNext(world.beads);
        counter_.End(next_);
    }

private:
    void ReadNext(const std::vector<Bead*>& beads) {
        next_.resize(beads.size());
        for (std::size_t b = 0; b < beads.size(); ++b) next_[b] = index_.Of(beads[b]->next);
    }
    // The waiting initiators' contacts with free beads at the pass's start,
    // found from the positions: every one of them, where a search that found
    // nothing shows none, since the start draw before it is not seen.
    void CountInitiatorContacts(const Simulation& world) {
        const std::vector<Bead*>& beads = world.beads;
        chosen_.clear();
        double waiting = 0, freeBeads = 0;
        for (std::size_t b = 0; b < beads.size(); ++b) {
            // Waiting means an active bead among the first nInitiators with no next bead yet.
            const bool initiator = active_[b] && static_cast<int>(b) < world.nInitiators && next_[b] < 0;
            waiting += initiator;
            freeBeads += free_[b];
            if (initiator || free_[b]) chosen_.push_back(static_cast<int>(b));
        }
        // With no initiator waiting, both sums would be 0, so the search for contacts is spared.
        if (waiting == 0) return;
        xs_.resize(beads.size());
        ys_.resize(beads.size());
        // Only the chosen beads get fresh coordinates; other entries may be left from an earlier
        // pass and must not be read.
        for (int b : chosen_) {
            xs_[static_cast<std::size_t>(b)] = beads[static_cast<std::size_t>(b)]->x;
            ys_[static_cast<std::size_t>(b)] = beads[static_cast<std::size_t>(b)]->y;
        }
        finder_.Find(xs_, ys_, chosen_, world.SizeX, world.SizeY, pairs_);
        double contacts = 0;
        // Adds 1 only when exactly one of the two is free, that is, for an initiator touching a
        // free bead. Two free beads or two initiators in contact add 0.
        for (const auto& [x, y] : pairs_)
            contacts += free_[static_cast<std::size_t>(x)] != free_[static_cast<std::size_t>(y)];
        // The pairs are all combinations, touching or not: 3 waiting initiators and 50 free beads
        // make 150.
        counter_.InitiatorContacts(waiting * freeBeads, contacts);
    }
    ChainGrowthKernelCounter counter_{tally};
    BeadIndex index_;
    ContactFinder finder_;
    std::vector<char> free_, active_;
    std::vector<int> next_, chosen_;
    std::vector<double> xs_, ys_;
    std::vector<std::pair<int, int>> pairs_;
};

}  // namespace

std::unique_ptr<KernelProbe> StartStepGrowthProbe() { return std::make_unique<StepGrowthProbe>(); }

std::unique_ptr<KernelProbe> StartChainGrowthProbe() { return std::make_unique<ChainGrowthProbe>(); }
