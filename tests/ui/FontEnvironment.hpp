#pragma once

#include <cstdlib>
#include <memory>

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include "GlobalFont.hpp"

// Loads the build tree's font into the global `font` once per test program.
// Text metrics and drawing need a GL context, hence an X display: without one
// the process would abort at the first measurement, so fail with a clear
// message instead.
//
// The environment also holds one GL context for the whole run. Without it
// SFML closes its X connection whenever the last render texture goes away and
// reopens it for the next test, and under Xvfb that reopening now and then
// fails and aborts the process.
class FontEnvironment : public ::testing::Environment {
public:
    std::unique_ptr<sf::Context> context;

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X display (run them under Xvfb)";
        context = std::make_unique<sf::Context>();
        ASSERT_TRUE(font.loadFromFile(TAVIR_TEST_FONT)) << TAVIR_TEST_FONT;
    }
    void TearDown() override { context.reset(); }
};

inline ::testing::Environment* const fontEnvironment = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
