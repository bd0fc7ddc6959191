#include "OptionChecks.hpp"

// Only the parser's validators (and the errors they raise, which their
// header uses without including): the rest of CLI11 is not needed here.
#include <CLI/Error.hpp>
#include <CLI/Validators.hpp>

namespace {

const CLI::Validator wholeNumber(
    [](std::string& text) -> std::string {
        size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
        if (i == text.size()) return "'" + text + "' is not a whole number";
        for (; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return "'" + text + "' is not a whole number";
        return "";
    },
    "", "whole number");

const CLI::Validator unsignedWholeNumber(
    [](std::string& text) -> std::string {
        if (text.empty()) return "'' is not a whole number";
        for (char c : text)
            if (c < '0' || c > '9') return "'" + text + "' is not a whole number of 0 or more";
        return "";
    },
    "", "whole number of 0 or more");

}  // namespace

const CLI::Validator& WholeNumber() { return wholeNumber; }
const CLI::Validator& UnsignedWholeNumber() { return unsignedWholeNumber; }
