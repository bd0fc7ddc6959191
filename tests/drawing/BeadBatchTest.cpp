// The beads drawn in one batch look as DrawBeads draws them: a filled disc
// of radius 9 in a black ring out to 11, later beads over earlier ones,
// panned and wrapped alike; only the edges' pixels may differ, and a
// sprite's ring is smoothed to a dark grey.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/BeadBatch.hpp"
#include "sim/Bead.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/ui/DrawingEnvironment.hpp"
#include "tests/ui/PixelCanvas.hpp"

namespace {

sf::Color ByChainID(const Bead& bead) { return bead.chainID == 0 ? sf::Color::Green : sf::Color::Magenta; }

struct BeadList {
    std::vector<Bead> storage;
    std::vector<Bead*> beads;
    void Add(double x, double y, int chainID) {
        storage.reserve(16);
        storage.emplace_back(x, y);
        storage.back().chainID = chainID;
        beads.push_back(&storage.back());
    }
};

using Drawer = std::function<void(sf::RenderTarget&, const std::vector<Bead*>&, const SceneLayout&)>;

struct DrawerCase {
    std::string name;
    Drawer draw;
    bool ringSmoothed;  // the ring dark, not pure black
};

void OneByOne(sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout) {
    DrawBeads(target, beads, layout, ByChainID);
}

Drawer Sprites() {
    return [](sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout) {
        BeadBatch batch;
        batch.BuildSprites(beads, layout, ByChainID);
        batch.Draw(target);
    };
}

bool Dark(sf::Color c) { return c.r + c.g + c.b < 3 * 128 && c.a == 255; }

Drawer Batch(int segments) {
    return [segments](sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout) {
        BeadBatch batch;
        batch.Build(beads, layout, ByChainID, segments);
        batch.Draw(target);
    };
}

const SceneLayout plain{800, 600, 0, 0};

class BeadsDrawn : public testing::TestWithParam<DrawerCase> {};

TEST_P(BeadsDrawn, AreFilledDiscsInABlackRing) {
    BeadList list;
    list.Add(20, 30, 0);  // centred at (600, 300)
    PixelCanvas canvas;
    GetParam().draw(canvas.target, list.beads, plain);
    const sf::Image& image = canvas.Snapshot();
    EXPECT_EQ(image.getPixel(600, 300), sf::Color::Green);
    EXPECT_EQ(image.getPixel(604, 304), sf::Color::Green);
    for (const sf::Vector2u ring :
         {sf::Vector2u(610, 300), sf::Vector2u(590, 300), sf::Vector2u(600, 310), sf::Vector2u(600, 290)}) {
        const sf::Color c = image.getPixel(ring.x, ring.y);
        if (GetParam().ringSmoothed)
            EXPECT_TRUE(Dark(c)) << ring.x << ", " << ring.y << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
        else
            EXPECT_EQ(c, sf::Color::Black) << ring.x << ", " << ring.y;
    }
    for (const sf::Vector2u out :
         {sf::Vector2u(613, 300), sf::Vector2u(586, 300), sf::Vector2u(600, 313), sf::Vector2u(600, 286)})
        EXPECT_EQ(image.getPixel(out.x, out.y), sf::Color::White) << out.x << ", " << out.y;
}

TEST_P(BeadsDrawn, LaterOnesCoverEarlierOnes) {
    BeadList list;
    list.Add(20, 30, 0);
    list.Add(20.5, 30, 1);
    PixelCanvas canvas;
    GetParam().draw(canvas.target, list.beads, plain);
    EXPECT_EQ(canvas.At(603, 300), sf::Color::Magenta);
    EXPECT_EQ(canvas.At(593, 300), sf::Color::Green);
}

TEST_P(BeadsDrawn, MoveWithThePanAndWrap) {
    BeadList list;
    list.Add(40, 0, 0);  // (200, 0) unpanned; (300, 550) panned by (+100, -50)
    PixelCanvas canvas;
    GetParam().draw(canvas.target, list.beads, SceneLayout{800, 600, 100, -50});
    EXPECT_EQ(canvas.At(300, 550), sf::Color::Green);
    EXPECT_EQ(canvas.At(205, 5), sf::Color::White);
}

// DrawBeads is the reference the batches are held to; a batch of 28 sides is
// what the live view draws at the programs' scale, sprites what it draws
// for beads a few pixels across.
INSTANTIATE_TEST_SUITE_P(Drawers, BeadsDrawn,
                         testing::Values(DrawerCase{"one_by_one", OneByOne, false},
                                         DrawerCase{"batch_of_30_sides", Batch(30), false},
                                         DrawerCase{"batch_of_28_sides", Batch(BeadSegmentsFor(11)), false},
                                         DrawerCase{"sprites", Sprites(), true}),
                         CaseName());

// A scene of overlapping beads drawn both ways: the fills and rings agree
// but for a pixel here and there along the edges, fewer than one in ten of
// the edges' pixels (two circles of 2 pi 11 and 2 pi 9 a bead). The batch's
// outer corners lie at 11, DrawBeads's at 9 + 2 / cos(6 degrees) = 11.011:
// measured here, no pixel differs.
TEST(BeadBatch, DiffersFromDrawBeadsOnlyAtTheEdges) {
    BeadList list;
    for (int i = 0; i < 8; ++i) list.Add(22 + 1.7 * i, 25 + 0.9 * i, i % 2);
    PixelCanvas one, batch;
    DrawBeads(one.target, list.beads, plain, ByChainID);
    Batch(30)(batch.target, list.beads, plain);
    const sf::Image& a = one.Snapshot();
    const sf::Image& b = batch.Snapshot();
    int differ = 0;
    for (unsigned y = 0; y < 600; ++y)
        for (unsigned x = 0; x < 800; ++x) differ += a.getPixel(x, y) != b.getPixel(x, y);
    EXPECT_LT(differ, static_cast<int>(0.1 * 8 * 2 * 3.14159 * (11 + 9)));
}

TEST(BeadBatch, HoldsTwoDiscsOfItsSidesABead) {
    BeadList list;
    list.Add(5, 5, 0);
    list.Add(10, 10, 1);
    BeadBatch batch;
    batch.Build(list.beads, plain, ByChainID, 12);
    EXPECT_EQ(batch.VertexCount(), 2u * 2u * 12u * 3u);
    batch.Build({}, plain, ByChainID, 12);
    EXPECT_EQ(batch.VertexCount(), 0u) << "built anew each time";
}

// The outline's radius on the screen chooses: 11 x 0.5 = 5.5 pixels, 14
// sides; 11 x 0.4 = 4.4, below 5, sprites of two triangles.
TEST(BeadBatch, ChoosesPolygonsOrSpritesByTheBeadsSizeOnTheScreen) {
    BeadList list;
    list.Add(5, 5, 0);
    BeadBatch batch;
    batch.BuildForScale(list.beads, plain, ByChainID, 1.0);
    EXPECT_EQ(batch.VertexCount(), 2u * 28u * 3u);
    batch.BuildForScale(list.beads, plain, ByChainID, 0.5);
    EXPECT_EQ(batch.VertexCount(), 2u * 14u * 3u);
    batch.BuildForScale(list.beads, plain, ByChainID, 0.4);
    EXPECT_EQ(batch.VertexCount(), 6u);
}

TEST(BeadSegmentsFor, GivesSidesOfAboutTwoAndAHalfPixels) {
    EXPECT_EQ(BeadSegmentsFor(11), 28);   // 2 pi 11 / 2.5 = 27.6
    EXPECT_EQ(BeadSegmentsFor(3.6), 10);  // 9.05
    EXPECT_EQ(BeadSegmentsFor(1), 8);     // never fewer than 8
    EXPECT_EQ(BeadSegmentsFor(100), 30);  // nor more than DrawBeads's 30
}

}  // namespace
