#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// A short name for a run's identity (program, sources, seed and settings, as
// RunIdentity gives it): 16 hexadecimal digits of the 64-bit FNV-1a hash of
// its compact JSON text. summary.json records it as "run_id", and every CSV
// row of the setting carries it in its run_id column, so that a table read on
// its own still names the run it came from.
std::string RunId(const nlohmann::json& identity);
