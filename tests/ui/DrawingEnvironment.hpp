#pragma once

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <SFML/Window/Context.hpp>

#include "ui/GlobalFont.hpp"

// Sets up drawing for a test program, once: loads the build tree's font into
// the global `font` and holds one GL context for the whole run.
//
// Text metrics and drawing need a GL context, hence an X display; without one
// the process would abort at the first measurement, so it fails with a clear
// message instead. The context is held because SFML closes its X connection
// whenever the last GL resource goes away and reopens it for the next one,
// and under Xvfb that reopening often fails and aborts the process.
class DrawingEnvironment : public ::testing::Environment {
public:
    std::unique_ptr<sf::Context> context;

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X display (run them under Xvfb)";
        context = std::make_unique<sf::Context>();
        ASSERT_TRUE(font.loadFromFile(TAVIR_TEST_FONT)) << TAVIR_TEST_FONT;
    }
    void TearDown() override { context.reset(); }
};

inline ::testing::Environment* const drawingEnvironment = ::testing::AddGlobalTestEnvironment(new DrawingEnvironment);
