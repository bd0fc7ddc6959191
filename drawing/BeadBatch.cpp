/*
 * Turns a list of beads into one triangle list and draws it in a single call. A build step refills
 * the shared vertex array, either with two polygon discs a bead or with a textured square a bead,
 * and records which kind it holds; Draw then submits whatever the last build left. The polygon
 * corners and the bead picture are kept between frames, so a frame mostly pays for placing
 * vertices. Positions are fixed at build time, so moved beads or a changed layout need a new build
 * before Draw.
 */
#include "drawing/BeadBatch.hpp"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "drawing/ViewTransform.hpp"
#include "sim/Bead.hpp"

namespace {

// A bead as DrawBeads draws it: radius 9, and a 2-pixel outline.
constexpr float fillRadius = 9;
constexpr float outlineRadius = 11;
constexpr double sidePixels = 2.5;
constexpr int fewestSides = 8;
constexpr int mostSides = 30;
// The bead's picture for sprites: 88 texels across its 22 pixels, four to a
// pixel, smoothed as it shrinks.
constexpr unsigned pictureSide = 88;

// A white disc of radius 9 in a black ring out to 11, on transparent, each
// texel's share of the disc and of the ring taken from 4 x 4 samples.
sf::Image BeadPicture() {
    sf::Image image;
    image.create(pictureSide, pictureSide, sf::Color::Transparent);
    // 22 pixels over 88 texels gives 0.25 pixel a texel, so the sums below measure r in scene
    // pixels, directly comparable with 9 and 11.
    const double perTexel = 2.0 * static_cast<double>(outlineRadius) / pictureSide;
    const double fill = fillRadius, outline = outlineRadius;
    const double centre = pictureSide / 2.0;
    constexpr int samples = 4;
    for (unsigned y = 0; y < pictureSide; ++y)
        for (unsigned x = 0; x < pictureSide; ++x) {
            int inFill = 0, inRing = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const double dx = (x + (sx + 0.5) / samples - centre) * perTexel;
                    const double dy = (y + (sy + 0.5) / samples - centre) * perTexel;
                    const double r = std::sqrt(dx * dx + dy * dy);
                    inFill += r <= fill;
                    inRing += r > fill && r <= outline;
                }
            const int inside = inFill + inRing;
            // Texels outside the ring stay transparent, and the division by inside below never
            // meets a zero.
            if (inside == 0) continue;
            // Premultiplied by the share covered, then taken back out: the
            // colour where the texel is covered, the coverage as its alpha.
            const auto white = static_cast<sf::Uint8>(255 * inFill / inside);
            // With 4 samples in the disc and 4 in the ring, white is 255 * 4 / 8 = 127 and covered
            // is 255 * 8 / 16 = 127: mid-grey, half opaque.
            const auto covered = static_cast<sf::Uint8>(255 * inside / (samples * samples));
            image.setPixel(x, y, sf::Color(white, white, white, covered));
        }
    return image;
}

}  // namespace

// Defined here, where sf::Texture is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
BeadBatch::BeadBatch() = default;
BeadBatch::~BeadBatch() = default;

int BeadSegmentsFor(double pixels) {
    // A radius of 5 gives 31.4 / 2.5 = 12.6, so 13 sides.
    const double sides = std::ceil(2 * M_PI * pixels / sidePixels);
    return static_cast<int>(std::clamp(sides, static_cast<double>(fewestSides), static_cast<double>(mostSides)));
}

// Appends a fan of separate triangles, one for each corner in unit_, which Build must have filled
// first; the modulo joins the last corner to the first.
void BeadBatch::AddDisc(sf::Vector2f centre, float radius, sf::Color colour) {
    const std::size_t n = unit_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const sf::Vector2f& a = unit_[k];
        const sf::Vector2f& b = unit_[(k + 1) % n];
        vertices_.emplace_back(centre, colour);
        vertices_.emplace_back(centre + radius * a, colour);
        vertices_.emplace_back(centre + radius * b, colour);
    }
}

void BeadBatch::Build(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color,
                      int segments) {
    const std::size_t sides = static_cast<std::size_t>(std::clamp(segments, 3, 360));
    if (unit_.size() != sides) {
        unit_.clear();
        // From the top, as SFML's circles start.
        for (std::size_t k = 0; k < sides; ++k) {
            const double angle = 2 * M_PI * static_cast<double>(k) / static_cast<double>(sides) - M_PI / 2;
            unit_.emplace_back(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        }
    }
    sprites_ = false;
    vertices_.clear();
    // Two discs of three vertices a side: 100 beads of 13 sides take 7800.
    vertices_.reserve(beads.size() * sides * 6);
    for (const Bead* bead : beads) {
        const sf::Vector2f centre =
            BeadScreenPosition(bead->x, bead->y, layout.shiftX, layout.shiftY, layout.windowX, layout.windowY);
        // Within one draw later triangles cover earlier ones, so black must precede the fill, and
        // finishing each bead in turn lets later beads overlap earlier ones whole.
        AddDisc(centre, outlineRadius, sf::Color::Black);
        AddDisc(centre, fillRadius, color(*bead));
    }
}

void BeadBatch::BuildSprites(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color) {
    if (!picture_) {
        picture_ = std::make_unique<sf::Texture>();
        picture_->loadFromImage(BeadPicture());
        picture_->setSmooth(true);
        picture_->generateMipmap();
    }
    sprites_ = true;
    vertices_.clear();
    vertices_.reserve(beads.size() * 6);
    const float side = static_cast<float>(pictureSide);
    for (const Bead* bead : beads) {
        const sf::Vector2f c =
            BeadScreenPosition(bead->x, bead->y, layout.shiftX, layout.shiftY, layout.windowX, layout.windowY);
        const sf::Color fill = color(*bead);
        // Texture coordinates are in texels. The vertex colour multiplies the picture, so the
        // white disc takes the fill while the black ring stays black.
        const sf::Vertex corners[4] = {{{c.x - outlineRadius, c.y - outlineRadius}, fill, {0, 0}},
                                       {{c.x + outlineRadius, c.y - outlineRadius}, fill, {side, 0}},
                                       {{c.x + outlineRadius, c.y + outlineRadius}, fill, {side, side}},
                                       {{c.x - outlineRadius, c.y + outlineRadius}, fill, {0, side}}};
        for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[k]);
    }
}

void BeadBatch::BuildForScale(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color,
                              double pixels) {
    // At 0.4 screen pixels to a scene pixel the radius is 4.4 and sprites are built; at 0.5 it is
    // 5.5, giving polygons of 14 sides.
    const double onScreen = static_cast<double>(outlineRadius) * pixels;
    if (onScreen < beadSpritesBelow)
        BuildSprites(beads, layout, color);
    else
        Build(beads, layout, color, BeadSegmentsFor(onScreen));
}

void BeadBatch::Draw(sf::RenderTarget& target) const {
    if (vertices_.empty()) return;
    sf::RenderStates states;
    if (sprites_) states.texture = picture_.get();
    target.draw(vertices_.data(), vertices_.size(), sf::Triangles, states);
}
