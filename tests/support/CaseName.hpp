#pragma once

// A row of a test table is known by its `name` field:
//   CaseName        names each test of INSTANTIATE_TEST_SUITE_P after its row;
//   operator<<      prints a row as its name where gtest shows the parameter
//                   of a failed test ("where GetParam() = ...").
#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};

// In the unnamed namespace, where the test files declare their rows, so that
// gtest finds it by argument-dependent lookup; a row type with a PrintTo of its
// own is printed by that instead.
namespace {

template <class Case>
auto operator<<(std::ostream& out, const Case& row) -> decltype(out << row.name) {
    return out << row.name;
}

}  // namespace
