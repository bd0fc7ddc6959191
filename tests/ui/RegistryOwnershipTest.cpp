// Runs without a display: no text is measured or drawn here. Every heap
// block of this program is counted (AllocationCounter), so a registry that
// forgets to free a control (or one of its strings) leaves the count raised.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.hpp"
#include "ui/UserControl.hpp"

namespace {

void Nothing() {}

void FillPanel(UserControl& controls) {
    for (int row = 0; row < 10; ++row) {
        const std::string id = "Row" + std::to_string(row) + "_with_a_long_enough_identifier";
        controls.AddText(10, 10 + 50 * row, 15, "A caption long enough to need the heap", id + "_static");
        controls.AddButton(10, 30 + 50 * row, 28, 20, Nothing, "-10", id + "-10");
        controls.AddButton(162, 30 + 50 * row, 28, 20, Nothing, "+10", id + "+10");
    }
}

TEST(UserControlOwnership, DestroyingTheRegistryFreesEveryControl) {
    const long before = LiveAllocations();
    {
        UserControl controls;
        FillPanel(controls);
        EXPECT_GT(LiveAllocations(), before + 30);  // the controls live on the heap
    }
    EXPECT_EQ(LiveAllocations(), before);
}

}  // namespace
