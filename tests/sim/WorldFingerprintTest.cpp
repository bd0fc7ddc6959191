// The world's fingerprint tells worlds apart by every bit of a position, by
// a bond and by a reactive end, and not by molecule numbers.
#include <cmath>
#include <functional>
#include <string>

#include "sim/Bead.hpp"
#include "sim/WorldFingerprint.hpp"
#include "tests/support/BeadBox.hpp"
#include "tests/support/CaseName.hpp"

namespace {

// Three beads, two of them bonded, one reactive end.
void SmallWorld(Simulation& world) {
    Bead* a = AddBead(world, 10, 10, 0);
    Bead* b = AddBead(world, 12, 10, 0, true);
    AddBead(world, 30, 40);
    Bond(a, b);
}

class ChangeCase {
public:
    std::string name;
    std::function<void(Simulation&)> change;
    bool seen;
};

class FingerprintChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(FingerprintChange, IsSeenOrNot) {
    Simulation first(60, 60);
    Simulation second(60, 60);
    SmallWorld(first);
    SmallWorld(second);
    ASSERT_EQ(WorldFingerprint(first), WorldFingerprint(second));
    GetParam().change(second);
    EXPECT_EQ(WorldFingerprint(first) != WorldFingerprint(second), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, FingerprintChange,
    testing::Values(
        ChangeCase{"one_ulp_of_x", [](Simulation& w) { w.beads[2]->x = std::nextafter(30.0, 31.0); }, true},
        ChangeCase{"one_ulp_of_y", [](Simulation& w) { w.beads[0]->y = std::nextafter(10.0, 0.0); }, true},
        ChangeCase{"a_new_bond", [](Simulation& w) { Bond(w.beads[1], w.beads[2]); }, true},
        ChangeCase{"a_broken_bond",
                   [](Simulation& w) {
                       w.beads[0]->next = nullptr;
                       w.beads[1]->prev = nullptr;
                   },
                   true},
        ChangeCase{"end_no_longer_reactive", [](Simulation& w) { w.beads[1]->active = false; }, true},
        ChangeCase{"one_more_bead", [](Simulation& w) { AddBead(w, 50, 50); }, true},
        ChangeCase{"molecule_numbers", [](Simulation& w) { w.beads[2]->chainID = 1; }, false},
        ChangeCase{"chances", [](Simulation& w) { w.probUnbond = 0.5f; }, false}),
    CaseName());

TEST(FingerprintText, IsSixteenHexadecimalDigits) {
    EXPECT_EQ(FingerprintText(0), "0000000000000000");
    EXPECT_EQ(FingerprintText(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_EQ(FingerprintText(~0ull), "ffffffffffffffff");
}

TEST(WorldFingerprint, OfAnEmptyWorldIsTheHashOfItsCount) {
    // FNV-1a of the eight bytes of the count 0, worked by hand from the
    // offset basis and prime: each zero byte only multiplies by the prime.
    Simulation empty(60, 60);
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < 8; ++i) h *= 1099511628211ull;
    EXPECT_EQ(WorldFingerprint(empty), h);
}

TEST(FingerprintText, IsRecognisedOnlyInItsOwnForm) {
    EXPECT_TRUE(IsFingerprintText(FingerprintText(0x0123456789abcdefull)));
    EXPECT_TRUE(IsFingerprintText("ffffffffffffffff"));
    for (const char* text : {"", "0123456789abcde", "0123456789abcdef0", "0123456789ABCDEF", "0123456789abcdeg",
                             " 123456789abcdef"})
        EXPECT_FALSE(IsFingerprintText(text)) << "'" << text << "'";
}

}  // namespace
