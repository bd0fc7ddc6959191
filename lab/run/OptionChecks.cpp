#include "lab/run/OptionChecks.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

// Only the parser's validators (and the errors they raise, which their
// header uses without including): the rest of CLI11 is not needed here.
#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>

namespace {

bool AllDigits(const std::string& text, std::size_t from) {
    if (from >= text.size()) return false;
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

const CLI::Validator wholeNumber(
    [](std::string& text) -> std::string {
        if (!AllDigits(text, text.size() > 1 && text[0] == '-' ? 1 : 0)) return "'" + text + "' is not a whole number";
        return "";
    },
    "", "whole number");

const CLI::Validator unsignedWholeNumber(
    [](std::string& text) -> std::string {
        if (!AllDigits(text, 0)) return "'" + text + "' is not a whole number of 0 or more";
        return "";
    },
    "", "whole number of 0 or more");

// The shortest text that reads back as the value, for a range's ends.
std::string Shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

const CLI::Validator& WholeNumber() { return wholeNumber; }
const CLI::Validator& UnsignedWholeNumber() { return unsignedWholeNumber; }

CLI::Validator WholeNumberFrom(long long lowest, long long highest) {
    const std::string range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            const std::string refusal = "'" + text + "' is not a whole number " + range;
            if (!AllDigits(text, text.size() > 1 && text[0] == '-' ? 1 : 0)) return refusal;
            long long value = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (result.ec != std::errc() || value < lowest || value > highest) return refusal;
            return "";
        },
        "", "whole number " + range);
}

CLI::Validator UnsignedWholeNumberUpTo(std::uint64_t highest) {
    const std::string range = "from 0 to " + std::to_string(highest);
    return CLI::Validator(
        [highest, range](std::string& text) -> std::string {
            const std::string refusal = "'" + text + "' is not a whole number " + range;
            if (!AllDigits(text, 0)) return refusal;
            std::uint64_t value = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
            if (result.ec != std::errc() || value > highest) return refusal;
            return "";
        },
        "", "whole number " + range);
}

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

CLI::Validator NumberIn(double lowest, bool lowestIncluded, double highest, bool highestIncluded) {
    const std::string range = RangeText(lowest, lowestIncluded, highest, highestIncluded);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::string refusal = "'" + text + "' is not a number " + range;
            double value = 0;
            const char* end = text.data() + text.size();
            const auto result = std::from_chars(text.data(), end, value);
            if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
                return refusal;
            if (value < lowest || (value == lowest && !lowestIncluded)) return refusal;
            if (value > highest || (value == highest && !highestIncluded)) return refusal;
            return "";
        },
        "", "number " + range);
}
