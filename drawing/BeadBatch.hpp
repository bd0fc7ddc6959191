#pragma once

#include <vector>

#include <SFML/Graphics/Vertex.hpp>

#include "drawing/SceneDrawing.hpp"

class Bead;
namespace sf {
class RenderTarget;
}

// Every bead of a scene in one vertex array, drawn in one call, where
// DrawBeads makes two draws a bead: for boxes of thousands of beads (the
// lab's live view). Each bead, in list order, is a disc of radius 11 in
// black and over it a disc of radius 9 in its fill, each a polygon of
// `segments` sides: the bead DrawBeads draws (a circle of radius 9 with a
// 2-pixel black outline), its edge drawn with fewer sides where it is small
// on the screen. The programs draw with DrawBeads, whose outline SFML joins
// at the polygon's corners: pixels at the edges differ.
class BeadBatch {
public:
    void Build(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color, int segments);
    void Draw(sf::RenderTarget& target) const;
    std::size_t VertexCount() const { return vertices_.size(); }

private:
    void AddDisc(sf::Vector2f centre, float radius, sf::Color colour);

    std::vector<sf::Vertex> vertices_;  // kept from frame to frame
    std::vector<sf::Vector2f> unit_;    // the polygon's corners on the unit circle
};

// Sides enough for a bead whose outline has `pixels` of radius on the screen
// to look round: a side of about 2.5 pixels, 8 to 30 of them (30 at the
// programs' scale, as DrawBeads draws).
int BeadSegmentsFor(double pixels);
