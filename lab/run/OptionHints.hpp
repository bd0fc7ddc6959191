#pragma once

#include <string>
#include <vector>

// What an unknown word on a command line was probably meant to be.

// The candidate nearest to `word` by edit distance (insertions, deletions
// and substitutions of one character, each counting 1), leading dashes
// aside: within 1 for a word of up to three letters, within 2 otherwise;
// or else the one candidate that `word` begins (--init for --initiators).
// Empty when none is near. Of two equally near, the first.
std::string NearestName(const std::string& word, const std::vector<std::string>& candidates);

// The number of single-character insertions, deletions and substitutions
// that turn `a` into `b` (Levenshtein's distance).
std::size_t EditDistance(const std::string& a, const std::string& b);

// The other lab program that has `option` (one of its model's own options)
// while `program` has not, with its model's name: {"chain_growth_lab",
// "chain growth"} for step_growth_lab and --termination; empty when neither
// does.
struct OtherProgram {
    std::string program;
    std::string model;
};
OtherProgram OtherProgramWith(const std::string& program, const std::string& option);
