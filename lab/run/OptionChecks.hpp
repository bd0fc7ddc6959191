#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class Validator;
}

// Checks on an option's text before it is converted, each refusing with what
// the option takes and an example, as one short line:
//   --beads: '3x' is not a whole number from 1 to 2147483647, such as 300
//
// Whole numbers are read in decimal only, and handed on in their plain
// decimal form: the parser's own conversion would read "010" as octal and
// "0x10" as hexadecimal, skip leading blanks, wrap "-1" into a huge unsigned
// value, and clamp a value too large for its type to the largest one. So
// "00300" is 300, and " 5", "+5", "0x10" and "5.0" are refused.

// A whole number in decimal from `lowest` to `highest`.
CLI::Validator WholeNumberFrom(long long lowest, long long highest, const std::string& example);
// A whole number in decimal from 0 to `highest`.
CLI::Validator UnsignedWholeNumberUpTo(std::uint64_t highest, const std::string& example);

// A finite number within a range: above or from `lowest` (lowestIncluded),
// up to or below `highest` (highestIncluded); an infinite end is no limit.
CLI::Validator NumberIn(double lowest, bool lowestIncluded, double highest, bool highestIncluded,
                        const std::string& example);

// The same, or `word` ("scaled", "off"), which is handed on as the number
// `standsFor` and sets `given` (true when the word was given).
CLI::Validator NumberInOrWord(double lowest, bool lowestIncluded, double highest, bool highestIncluded,
                              const std::string& example, const std::string& word, const std::string& standsFor,
                              bool& given);

// One of `words`: "'maybe' is not on or off". Its help shows {on,off}.
CLI::Validator OneOfWords(const std::vector<std::string>& words);

// The range as a phrase: "from 0 to 1", "above 0 and at most 180", "0 or more".
std::string RangeText(double lowest, bool lowestIncluded, double highest, bool highestIncluded);

// Reads a whole number in decimal, as the checks above do; false for
// anything else, or a value outside what `value` holds.
bool ReadDecimal(const std::string& text, long long& value);
bool ReadDecimal(const std::string& text, std::uint64_t& value);
// Reads a finite number ("0.5", "1e-3"); false for anything else.
bool ReadFiniteNumber(const std::string& text, double& value);

// A value as a message shows it: in single quotes, with a control character
// (a newline, a tab) written as an escape, so that the message stays on one
// line: 'a\nb'.
std::string QuotedValue(const std::string& text);
