#pragma once

#include <cstdlib>

#include <gtest/gtest.h>

#include "GlobalFont.hpp"

// Loads the build tree's font into the global `font` once per test program.
// Text metrics and drawing need a GL context, hence an X display: without one
// the process would abort at the first measurement, so fail with a clear
// message instead.
class FontEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X display (run them under Xvfb)";
        ASSERT_TRUE(font.loadFromFile(TAVIR_TEST_FONT)) << TAVIR_TEST_FONT;
    }
};

inline ::testing::Environment* const fontEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
