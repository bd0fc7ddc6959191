#pragma once

#include <nlohmann/json_fwd.hpp>

#include "lab/kernel/KernelTally.hpp"

// A replica's kernel tally as its task file keeps it: every table by name,
// the waiting initiators' turns by free beads as pairs of the counts seen
// (free_beads, turns), and only the model's own tables (step growth's or
// chain growth's). Read back, a table of the wrong size or a count below 0
// throws std::runtime_error.
nlohmann::json KernelTallyToJson(const KernelTally& tally);
KernelTally KernelTallyFromJson(const nlohmann::json& json, int beads);
