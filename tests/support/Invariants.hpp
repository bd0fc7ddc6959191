#pragma once

#include <optional>
#include <string>
#include <vector>

class Simulation;
class MoveTracker;

enum class Model { ChainGrowth, StepGrowth };

// What a model's own statistics reported, to compare with a direct count.
class ChainStatistics {
public:
    int longest;
    int shortest;
    float M_n;
    float conversion;
};

class InvariantInput {
public:
    Model model;
    // Which beads a reaction pass has placed since their last accepted move:
    // in chain growth only a captured bead, which has a predecessor; in step
    // growth none. Without it that is not checked.
    const MoveTracker* tracker = nullptr;
    std::optional<ChainStatistics> chainStatistics;  // chain growth, just computed
    std::optional<int> molecules;                    // step growth: NMolecules(), just called
};

// Every state a run can reach must satisfy these; the result lists each
// violation found (empty when all hold).
//
//   all models   nBeads == beads.size(); bead pointers distinct and non-null
//                bonds symmetric and between beads of this box; no rings
//                coordinates finite and in [0, SizeX) x [0, SizeY), after
//                every Step and every pass; bonded coordinates less than 1.5
//                box lengths apart per axis (so the bond test measures the
//                true bond); every bond 2 +- 0.4 long under the minimum image
//   chain        chain j starts at bead j, an initiator; its beads carry j;
//                at most one active bead per chain, at its end; free beads
//                (chainID -1) unbonded and inactive (so every active bead
//                carries a chain number, as the contact grid requires); a
//                bead moved by a pass has a predecessor (it was captured);
//                statistics = direct count
//   step         nothing active, no initiators, no bead placed by a pass;
//                nBeads - molecules == bonds; molecule numbers follow the
//                lowest position of each molecule and are shared along bonds
std::vector<std::string> CheckInvariants(const Simulation& sim, const InvariantInput& input);

// The part that a Brownian step can break: finite coordinates, positions in
// the box and bond lengths. Cheap enough to run after every Step.
std::vector<std::string> CheckMoves(const Simulation& sim, const InvariantInput& input);

// One line per violation, for a test's failure message.
std::string Describe(const std::vector<std::string>& violations);
