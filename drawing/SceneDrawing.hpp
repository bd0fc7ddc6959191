#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>

class Bead;
class UserControl;
namespace sf {
class RenderTarget;
}

typedef sf::Color (*BeadColorRule)(const Bead&);

// The view as the frame draws it, into any render target.
class SceneLayout {
public:
    double windowX;
    double windowY;
    int shiftX;
    int shiftY;
};

// Each bead once, in list order, as a circle of radius 9 (30 points) with a
// black 2-pixel outline, filled by the program's colour rule. Bonds are not
// drawn.
void DrawBeads(sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout,
               BeadColorRule color);

// The white panel strip on the left and the black separator at its edge.
void DrawPanelBackground(sf::RenderTarget& target, const SceneLayout& layout);

// A whole frame: white, the beads, the panel background, then the controls.
void DrawScene(sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout,
               BeadColorRule color, UserControl& panel);
