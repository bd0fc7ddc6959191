#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a row of a test table after its `name` field, for
// INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
        return row.param.name;
    }
};
