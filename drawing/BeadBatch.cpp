#include "drawing/BeadBatch.hpp"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/RenderTarget.hpp>

#include "drawing/ViewTransform.hpp"
#include "sim/Bead.hpp"

namespace {

// A bead as DrawBeads draws it: radius 9, and a 2-pixel outline.
constexpr float fillRadius = 9;
constexpr float outlineRadius = 11;
constexpr double sidePixels = 2.5;
constexpr int fewestSides = 8;
constexpr int mostSides = 30;

}  // namespace

int BeadSegmentsFor(double pixels) {
    const double sides = std::ceil(2 * M_PI * pixels / sidePixels);
    return static_cast<int>(std::clamp(sides, static_cast<double>(fewestSides), static_cast<double>(mostSides)));
}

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
    vertices_.clear();
    vertices_.reserve(beads.size() * sides * 6);
    for (const Bead* bead : beads) {
        const sf::Vector2f centre =
            BeadScreenPosition(bead->x, bead->y, layout.shiftX, layout.shiftY, layout.windowX, layout.windowY);
        AddDisc(centre, outlineRadius, sf::Color::Black);
        AddDisc(centre, fillRadius, color(*bead));
    }
}

void BeadBatch::Draw(sf::RenderTarget& target) const {
    if (!vertices_.empty()) target.draw(vertices_.data(), vertices_.size(), sf::Triangles);
}
