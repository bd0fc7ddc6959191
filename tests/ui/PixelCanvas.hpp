#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <utility>

// An off-screen 800 x 600 target, the size of the program's window, whose
// pixels the tests read back exactly.
class PixelCanvas {
public:
    sf::RenderTexture target;
    sf::Image image;

    explicit PixelCanvas(sf::Color background = sf::Color::White) {
        target.create(800, 600);
        target.clear(background);
    }

    // Reads back what has been drawn so far.
    const sf::Image& Snapshot() {
        target.display();
        image = target.getTexture().copyToImage();
        return image;
    }

    sf::Color At(unsigned int x, unsigned int y) { return Snapshot().getPixel(x, y); }
};

// Pixels of the region for which keep(colour) holds.
template <class Predicate>
int CountPixels(const sf::Image& image, sf::IntRect region, Predicate keep) {
    int count = 0;
    for (int y = region.top; y < region.top + region.height; ++y)
        for (int x = region.left; x < region.left + region.width; ++x)
            if (keep(image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))) ++count;
    return count;
}

// The first and last columns of the region holding a pixel for which
// keep(colour) holds, or {-1, -1} when none does.
template <class Predicate>
std::pair<int, int> ColumnSpan(const sf::Image& image, sf::IntRect region, Predicate keep) {
    std::pair<int, int> span{-1, -1};
    for (int x = region.left; x < region.left + region.width; ++x)
        for (int y = region.top; y < region.top + region.height; ++y)
            if (keep(image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y)))) {
                if (span.first < 0) span.first = x;
                span.second = x;
                break;
            }
    return span;
}

// The box width of a blue button drawn in the region less the width of its
// caption's ink (the columns holding a pixel that is not the box's blue).
inline int WidthBesideInk(const sf::Image& image, sf::IntRect box) {
    const std::pair<int, int> ink = ColumnSpan(image, box, [](sf::Color c) { return c != sf::Color::Blue; });
    return box.width - (ink.second - ink.first + 1);
}

inline bool SameImage(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) return false;
    const sf::Uint8* pa = a.getPixelsPtr();
    const sf::Uint8* pb = b.getPixelsPtr();
    const std::size_t bytes = 4u * a.getSize().x * a.getSize().y;
    for (std::size_t i = 0; i < bytes; ++i)
        if (pa[i] != pb[i]) return false;
    return true;
}

// Near white: the inside of antialiased white glyphs on a dark ground.
inline bool IsWhitish(sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline bool IsDarkish(sf::Color c) { return c.r < 60 && c.g < 60 && c.b < 60; }
