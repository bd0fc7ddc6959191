#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics/Vertex.hpp>

#include "drawing/SceneDrawing.hpp"

class Bead;
namespace sf {
class RenderTarget;
class Texture;
}  // namespace sf

// Every bead of a scene in one vertex array, drawn in one call, where
// DrawBeads makes two draws a bead: for boxes of thousands of beads (the
// lab's live view). Each bead, in list order, is the bead DrawBeads draws
// (a circle of radius 9 with a 2-pixel black outline), built one of two ways:
//
//   Build          a disc of radius 11 in black and over it a disc of radius
//                  9 in its fill, each a polygon of `segments` sides: fewer
//                  sides where it is small on the screen; the programs draw
//                  with DrawBeads, whose outline SFML joins at the polygon's
//                  corners, so pixels at the edges may differ
//   BuildSprites   a square of side 22 over a picture of the bead (a white
//                  disc in a black ring, smoothed), tinted with its fill: two
//                  triangles a bead, for beads a few pixels across, where the
//                  polygons' many small triangles take most of a frame
//
// BuildForScale picks the one that suits the scene's scale on the screen.
class BeadBatch {
public:
    BeadBatch();
    ~BeadBatch();
    BeadBatch(const BeadBatch&) = delete;
    BeadBatch& operator=(const BeadBatch&) = delete;

    void Build(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color, int segments);
    void BuildSprites(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color);
    // `pixels` screen pixels to a pixel of the scene: polygons while a bead's
    // outline is beadSpritesBelow pixels or more across its radius, sprites
    // below.
    void BuildForScale(const std::vector<Bead*>& beads, const SceneLayout& layout, BeadColorRule color,
                       double pixels);
    void Draw(sf::RenderTarget& target) const;
    std::size_t VertexCount() const { return vertices_.size(); }

private:
    void AddDisc(sf::Vector2f centre, float radius, sf::Color colour);

    std::vector<sf::Vertex> vertices_;  // kept from frame to frame
    std::vector<sf::Vector2f> unit_;    // the polygon's corners on the unit circle
    bool sprites_ = false;              // the vertices are sprites, on the bead's picture
    std::unique_ptr<sf::Texture> picture_;
};

// Sides enough for a bead whose outline has `pixels` of radius on the screen
// to look round: a side of about 2.5 pixels, 8 to 30 of them (30 at the
// programs' scale, as DrawBeads draws).
int BeadSegmentsFor(double pixels);

// The outline's radius on the screen, in pixels, below which beads are
// drawn as sprites: 5, where a polygon would have 13 sides.
constexpr double beadSpritesBelow = 5;
