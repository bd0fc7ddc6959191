/*
 * Turns a world and its random source into plain values that can be copied and compared bit for
 * bit. Bonds are pointers, so the snapshot and the world copy both translate them into positions
 * in the bead list, which mean the same in two worlds. The random source lives in globals, so a
 * stream has to be installed before the draws meant for it and captured after them.
 */
#include "tests/equivalence/WorldState.hpp"

#include <cstring>
#include <sstream>
#include <unordered_map>

#include "sim/RandomHelper.hpp"

RandomState RandomState::Seeded(unsigned seed) {
    RandomState state{std::mt19937(seed), std::normal_distribution<double>(0.0, 1.0),
                      std::uniform_real_distribution<double>(0.0, 1.0)};
    return state;
}

RandomState RandomState::Capture() { return RandomState{twister, normal, uniform}; }

void RandomState::Install() const {
    twister = engine;
    normal = normalDraws;
    uniform = uniformDraws;
}

namespace {

class BeadIndex {
public:
    std::unordered_map<const Bead*, int> index;

    explicit BeadIndex(const Simulation& sim) {
        for (int i = 0; i < sim.nBeads; ++i) index[sim.beads[i]] = i;
    }
    int Of(const Bead* bead) const {
        // -1 stands for no bond, which keeps a missing neighbour apart from bead 0.
        if (!bead) return -1;
        const auto found = index.find(bead);
        return found == index.end() ? -2 : found->second;  // -2: a bead of another world
    }
};

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN matches a NaN with the same bits.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

WorldState WorldState::Of(const Simulation& sim, const RandomState& random) {
    WorldState s;
    const BeadIndex index(sim);
    for (int i = 0; i < sim.nBeads; ++i) {
        const Bead* b = sim.beads[i];
        s.x.push_back(b->x);
        s.y.push_back(b->y);
        s.next.push_back(index.Of(b->next));
        s.prev.push_back(index.Of(b->prev));
        s.active.push_back(b->active);
        s.chainID.push_back(b->chainID);
    }
    s.engine = random.engine;
    // The next draws, made as the programs make them, show the normal
    // draws' kept value as well.
    BlockTwister engine(random.engine);
    PolarNormal normalDraws;
    normalDraws = random.normalDraws;
    std::uniform_real_distribution<double> uniformDraws = random.uniformDraws;
    // The draws come from local copies, so the captured stream stays where it was. Equal engines
    // alone would not do: a value kept in only one of the distributions shifts the draws that
    // follow.
    for (int k = 0; k < 3; ++k) s.nextDraws.push_back(normalDraws(engine));
    s.nextDraws.push_back(uniformDraws(engine));
    return s;
}

std::string FirstDifference(const WorldState& e, const WorldState& a) {
    std::ostringstream out;
    // 17 significant digits tell any two different finite doubles apart, so a last-bit difference
    // shows in the message.
    out.precision(17);
    if (e.x.size() != a.x.size()) {
        out << "bead count " << e.x.size() << " vs " << a.x.size();
        return out.str();
    }
    // The first bead that differs ends the search, reported by its first difference in the order
    // position, bonds, active, chainID.
    for (size_t i = 0; i < e.x.size(); ++i) {
        if (!SameBits(e.x[i], a.x[i]) || !SameBits(e.y[i], a.y[i]))
            out << "bead " << i << " at (" << e.x[i] << ", " << e.y[i] << ") vs (" << a.x[i] << ", " << a.y[i] << ")";
        else if (e.next[i] != a.next[i] || e.prev[i] != a.prev[i])
            out << "bead " << i << " bonds next " << e.next[i] << " prev " << e.prev[i] << " vs next " << a.next[i]
                << " prev " << a.prev[i];
        else if (e.active[i] != a.active[i])
            out << "bead " << i << " active " << e.active[i] << " vs " << a.active[i];
        else if (e.chainID[i] != a.chainID[i])
            out << "bead " << i << " chainID " << e.chainID[i] << " vs " << a.chainID[i];
        if (!out.str().empty()) return out.str();
    }
    if (!(e.engine == a.engine)) return "twister state differs";
    for (size_t k = 0; k < e.nextDraws.size(); ++k)
        if (!SameBits(e.nextDraws[k], a.nextDraws[k])) {
            out << "next draw " << k << ": " << e.nextDraws[k] << " vs " << a.nextDraws[k];
            return out.str();
        }
    return "";
}

void CopyWorld(const Simulation& from, Simulation& to) {
    to.DeleteBeads();
    to.SizeX = from.SizeX;
    to.SizeY = from.SizeY;
    for (const Bead* b : from.beads) {
        Bead* copy = new Bead(b->x, b->y);
        copy->active = b->active;
        copy->chainID = b->chainID;
        to.beads.push_back(copy);
    }
    to.nBeads = from.nBeads;
    // Bonds wait until the copies exist, since a neighbour may stand later in the list. If bead
    // 0's next is bead 5, copy 0 gets to.beads[5], not a pointer into the source world.
    const BeadIndex index(from);
    for (int i = 0; i < from.nBeads; ++i) {
        const Bead* b = from.beads[i];
        if (b->next) to.beads[i]->next = to.beads[index.Of(b->next)];
        if (b->prev) to.beads[i]->prev = to.beads[index.Of(b->prev)];
    }
    to.nInitiators = from.nInitiators;
    to.probBond = from.probBond;
    to.probUnbond = from.probUnbond;
    to.ignoreAngles = from.ignoreAngles;
    to.maxAngle = from.maxAngle;
}
