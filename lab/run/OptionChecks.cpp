/*
 * Turns option text into numbers or into one-line refusals. The readers at the bottom use
 * std::from_chars and accept a text only when all of it was consumed; the functions that build
 * validators wrap them, returning an empty string to accept and the refusal otherwise. The phrase
 * for a refusal is put together once, when the validator is built, and copied into it. A
 * validator's description, its second constructor argument, becomes part of the option's type name
 * in CLI11, which is why the numeric ones leave it empty.
 */
#include "lab/run/OptionChecks.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

// Only the parser's validators (and the errors they raise, which their
// header uses without including): the rest of CLI11 is not needed here.
#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>

namespace {

// Nothing left from `from` on counts as a failure, which is what refuses "" and a lone "-".
bool AllDigits(const std::string& text, std::size_t from) {
    if (from >= text.size()) return false;
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The digits are checked first, then from_chars reads the whole text, sign included: "-007" gives
// -7. A number too large for Whole has only digits but comes back with an error code, so it is
// refused and not clamped.
template <class Whole>
bool ReadWhole(const std::string& text, Whole& value) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!AllDigits(text, negative ? 1 : 0)) return false;
    const char* end = text.data() + text.size();
    // Base 10 always: leading zeros are zeros, never an octal prefix.
    const std::from_chars_result result = std::from_chars(text.data(), end, value, 10);
    return result.ec == std::errc() && result.ptr == end;
}

// The shortest text that reads back as the value, for a range's ends.
std::string Shortest(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so to_chars cannot run out of room. It writes no terminating zero, hence the string is built
    // from the end pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "'TEXT' is not WHAT, such as EXAMPLE": the refusal every check gives.
std::string Refusal(const std::string& text, const std::string& what, const std::string& example) {
    return QuotedValue(text) + " is not " + what + ", such as " + example;
}

// NaN would pass, as all comparisons with it are false; both callers read the value with
// ReadFiniteNumber first. An infinite end never excludes a finite value.
bool InRange(double value, double lowest, bool lowestIncluded, double highest, bool highestIncluded) {
    if (value < lowest || (value == lowest && !lowestIncluded)) return false;
    return !(value > highest || (value == highest && !highestIncluded));
}

}  // namespace

bool ReadDecimal(const std::string& text, long long& value) { return ReadWhole(text, value); }

// Any minus is refused here, even in "-0", which the signed overload reads as 0.
bool ReadDecimal(const std::string& text, std::uint64_t& value) {
    return !text.empty() && text[0] != '-' && ReadWhole(text, value);
}

// from_chars also reads "inf" and "nan", so isfinite has to refuse them. In "0x10" it stops at the
// x, short of the end. `value` may have been written even when the result is false, so use it only
// on true.
bool ReadFiniteNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

std::string QuotedValue(const std::string& text) {
    std::string shown = "'";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters; as unsigned they pass through, so UTF-8 text stays readable.
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (code < 0x20 || code == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown + "'";
}

CLI::Validator WholeNumberFrom(long long lowest, long long highest, const std::string& example) {
    const std::string what = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, what, example](std::string& text) -> std::string {
            long long value = 0;
            if (!ReadDecimal(text, value) || value < lowest || value > highest) return Refusal(text, what, example);
            // Hands on the plain form, "00300" as "300", so the parser's own conversion sees no
            // leading zeros.
            text = std::to_string(value);
            return "";
        },
        "", what);
}

CLI::Validator UnsignedWholeNumberUpTo(std::uint64_t highest, const std::string& example) {
    const std::string what = "a whole number from 0 to " + std::to_string(highest);
    return CLI::Validator(
        [highest, what, example](std::string& text) -> std::string {
            std::uint64_t value = 0;
            if (!ReadDecimal(text, value) || value > highest) return Refusal(text, what, example);
            text = std::to_string(value);
            return "";
        },
        "", what);
}

// Only a range with both ends finite and included reads "from ... to ..."; others are joined from
// two halves. From 0 included to 1 excluded, the first half is "0 or more" and the result "0 or
// more and below 1".
std::string RangeText(double lowest, bool lowestIncluded, double highest, bool highestIncluded) {
    const bool low = std::isfinite(lowest);
    const bool high = std::isfinite(highest);
    if (low && high && lowestIncluded && highestIncluded)
        return "from " + Shortest(lowest) + " to " + Shortest(highest);
    std::string text;
    if (low) text = lowestIncluded ? Shortest(lowest) + " or more" : "above " + Shortest(lowest);
    if (high) {
        const std::string upper = highestIncluded ? "at most " + Shortest(highest) : "below " + Shortest(highest);
        text += (text.empty() ? "" : " and ") + upper;
    }
    return text.empty() ? "finite" : text;
}

CLI::Validator NumberIn(double lowest, bool lowestIncluded, double highest, bool highestIncluded,
                        const std::string& example) {
    const std::string what = "a number " + RangeText(lowest, lowestIncluded, highest, highestIncluded);
    // The text is left as typed, so unlike the whole-number validators this one works with check
    // as well as transform.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            if (!ReadFiniteNumber(text, value) || !InRange(value, lowest, lowestIncluded, highest, highestIncluded))
                return Refusal(text, what, example);
            return "";
        },
        "", what);
}

// `given` is held by reference, so it must outlive the validator. It is set anew for each text
// checked, and a number puts it back to false.
CLI::Validator NumberInOrWord(double lowest, bool lowestIncluded, double highest, bool highestIncluded,
                              const std::string& example, const std::string& word, const std::string& standsFor,
                              bool& given) {
    const std::string what = "a number " + RangeText(lowest, lowestIncluded, highest, highestIncluded);
    return CLI::Validator(
        [=, &given](std::string& text) -> std::string {
            given = text == word;
            if (given) {
                // Returns before the range check, so `standsFor` may lie outside the range, as -1
                // does for "off". The replacement reaches the option only through transform.
                text = standsFor;
                return "";
            }
            double value = 0;
            if (!ReadFiniteNumber(text, value) || !InRange(value, lowest, lowestIncluded, highest, highestIncluded))
                return Refusal(text, what, example + ", or " + word);
            return "";
        },
        "", what + " or " + word);
}

CLI::Validator OneOfWords(const std::vector<std::string>& words) {
    std::string listed;
    std::string braced;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The last word is joined with " or ", those between with a comma: three words read "a, b
        // or c", two read "a or b".
        listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        braced += (i == 0 ? "" : ",") + words[i];
    }
    return CLI::Validator(
        [words, listed](std::string& text) -> std::string {
            for (const std::string& word : words)
                if (text == word) return "";
            return QuotedValue(text) + " is not " + listed;
        },
        "{" + braced + "}", listed);
}
