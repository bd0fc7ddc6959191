#pragma once

// A test of the page's core as its script drives it: the page started afresh
// (panel built, unseeded, the stream then seeded for repeatable runs), with
// presses and frames through the same calls the page makes.
#include <gtest/gtest.h>

#include <string>

#include "web/PageApi.hpp"
#include "web/PageSeed.hpp"
#include "web/PageState.hpp"

class PageTest : public testing::Test {
protected:
    void SetUp() override {
        tavir_page_start(0, "");
        SeedAsLabReplica(20240601, 0);
    }
    void TearDown() override { ResetPage(); }

    static void Press(const std::string& id, int times = 1) {
        for (int i = 0; i < times; ++i) tavir_page_press(id.c_str());
    }
    static std::string Text(const std::string& id) {
        const PageLabel* label = pageControls.Label(id);
        return label ? label->text : "(no label " + id + ")";
    }
    static const PageButton& ButtonOf(const std::string& id) {
        const PageButton* button = pageControls.Button(id);
        EXPECT_NE(button, nullptr) << id;
        static const PageButton none;
        return button ? *button : none;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) tavir_page_frame(0, 0, 0);
    }
};
