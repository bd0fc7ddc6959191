#pragma once

// Texts a parser of the lab's options must refuse: each row a text and a part
// of the message its refusal must carry. A row prints as its text, which
// names the test in failure messages and in CTest's list.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

struct RefusalCase {
    std::string text;
    std::string says;
};

inline void PrintTo(const RefusalCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

// The message of the std::invalid_argument by which parse(text) refuses the
// text; a test failure, and "", when parse accepts it.
template <class Parse>
std::string RefusalMessage(Parse parse, const std::string& text) {
    try {
        parse(text);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    ADD_FAILURE() << text << " was accepted";
    return "";
}
