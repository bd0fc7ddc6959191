#pragma once

// Fixtures for tests on one box of the programs' size, 60 x 60, which starts
// empty for every test and deletes its beads after it:
//   BoxTest         for TEST_F;
//   BoxTable<Case>  for TEST_P over a table of cases (see CaseName.hpp).
// The box's constructor draws nothing, so a test may seed the random source
// in its body, before the first placement.
#include <gtest/gtest.h>

#include "sim/Simulation.hpp"

template <class Base>
class InBox : public Base {
protected:
    Simulation sim{60, 60};
};

using BoxTest = InBox<testing::Test>;

template <class Case>
using BoxTable = InBox<testing::TestWithParam<Case>>;
