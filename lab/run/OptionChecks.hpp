#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class Validator;
}

// Checks on an option's text before it is converted. Whole numbers are taken
// in decimal only: the parser's own conversion would also read "010" as octal
// and "0x10" as hexadecimal, wrap "-1" into a huge unsigned value, and clamp
// a value too large for its type to the largest one. Each check refuses with
// the range it allows, as one short line.
const CLI::Validator& WholeNumber();          // optional '-', then digits
const CLI::Validator& UnsignedWholeNumber();  // digits only

// A whole number in decimal from `lowest` to `highest`.
CLI::Validator WholeNumberFrom(long long lowest, long long highest);
// A whole number in decimal from 0 to `highest`.
CLI::Validator UnsignedWholeNumberUpTo(std::uint64_t highest);

// A finite number within a range: above or from `lowest` (lowestIncluded),
// up to or below `highest` (highestIncluded); an infinite end is no limit.
CLI::Validator NumberIn(double lowest, bool lowestIncluded, double highest, bool highestIncluded);

// The range as a phrase: "from 0 to 1", "above 0 and at most 180", "0 or more".
std::string RangeText(double lowest, bool lowestIncluded, double highest, bool highestIncluded);
