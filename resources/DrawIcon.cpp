// Draws the window icon: a short chain of bonded beads, red reactive end
// first, on a transparent background. Usage: DrawIcon OUTPUT.png
#include <cmath>
#include <cstdio>

#include <SFML/Graphics/Image.hpp>

namespace {

constexpr unsigned size = 64;

struct Disc {
    float x, y;
    sf::Color fill;
};

// Coverage of a pixel by a disc, for soft edges.
float Coverage(float distance, float radius) { return std::fmin(1.f, std::fmax(0.f, radius - distance + 0.5f)); }

// Source-over blending with straight alpha. The early return leaves untouched pixels alone and
// keeps the division by a below from being by zero.
void Blend(sf::Image& image, unsigned x, unsigned y, sf::Color c, float alpha) {
    if (alpha <= 0) return;
    const sf::Color under = image.getPixel(x, y);
    const float a = alpha + under.a / 255.f * (1 - alpha);
    auto mix = [&](sf::Uint8 top, sf::Uint8 bottom) {
        // Dividing by a undoes the alpha weighting, so a half-covered edge over transparency keeps
        // its full colour and only its alpha drops to about half; adding 0.5 rounds to nearest.
        return static_cast<sf::Uint8>((top * alpha + bottom * under.a / 255.f * (1 - alpha)) / a + 0.5f);
    };
    image.setPixel(
        x, y,
        sf::Color(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), static_cast<sf::Uint8>(a * 255 + 0.5f)));
}

// Projects the point on the line a-b and clamps t to the segment, which gives bonds round ends.
// The two centres must differ, or the division is by zero.
float SegmentDistance(float px, float py, const Disc& a, const Disc& b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    float t = ((px - a.x) * vx + (py - a.y) * vy) / (vx * vx + vy * vy);
    t = std::fmin(1.f, std::fmax(0.f, t));
    return std::hypot(px - (a.x + t * vx), py - (a.y + t * vy));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawIcon OUTPUT.png\n");
        return 2;
    }
    const Disc beads[] = {
        {13, 48, sf::Color::Blue}, {27, 34, sf::Color::Cyan}, {41, 42, sf::Color::Green}, {51, 22, sf::Color::Red}};
    const int count = sizeof beads / sizeof beads[0];
    const float radius = 9.f, outline = 2.f, bond = 2.5f;

    sf::Image image;
    image.create(size, size, sf::Color::Transparent);
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            // Distances are measured from the pixel's centre.
            const float px = x + 0.5f, py = y + 0.5f;
            // Bonds go first so that the discs cover their ends.
            for (int i = 0; i + 1 < count; ++i)
                Blend(image, x, y, sf::Color(60, 60, 60),
                      Coverage(SegmentDistance(px, py, beads[i], beads[i + 1]), bond));
            // Later beads paint over earlier ones: the first two centres are about 19.8 apart,
            // less than two outer radii of 11.
            for (const Disc& d : beads) {
                const float r = std::hypot(px - d.x, py - d.y);
                // The fill then covers this black disc up to radius 9, leaving a ring 2 pixels
                // wide.
                Blend(image, x, y, sf::Color::Black, Coverage(r, radius + outline));
                Blend(image, x, y, d.fill, Coverage(r, radius));
            }
        }
    }
    return image.saveToFile(argv[1]) ? 0 : 1;
}
