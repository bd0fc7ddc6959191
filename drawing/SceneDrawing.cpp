/*
 * Paints a frame from back to front onto a render target. The order of the calls does the
 * clipping: a bead at the view's left edge reaches up to 11 pixels into the panel strip (radius 9
 * plus outline 2), and the panel background, painted after the beads, covers that part before the
 * controls go on top.
 */
#include "drawing/SceneDrawing.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "drawing/ViewTransform.hpp"
#include "sim/Bead.hpp"
#include "ui/UserControl.hpp"

void DrawBeads(sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout,
               BeadColorRule color) {
    sf::CircleShape circle(9, 30);
    // Moves the reference point to the circle's centre, so that setPosition below takes the bead's
    // centre rather than its top left corner.
    circle.setOrigin(9, 9);
    circle.setOutlineColor(sf::Color::Black);
    circle.setOutlineThickness(2);
    for (const Bead* bead : beads) {
        circle.setPosition(
            BeadScreenPosition(bead->x, bead->y, layout.shiftX, layout.shiftY, layout.windowX, layout.windowY));
        circle.setFillColor(color(*bead));
        target.draw(circle);
    }
}

void DrawPanelBackground(sf::RenderTarget& target, const SceneLayout& layout) {
    const float panelWidth = static_cast<float>(layout.windowX - layout.windowY);
    const float height = static_cast<float>(layout.windowY);
    sf::RectangleShape panel(sf::Vector2f(panelWidth, height));
    panel.setFillColor(sf::Color::White);
    target.draw(panel);
    sf::RectangleShape separator(sf::Vector2f(2, height));
    separator.setFillColor(sf::Color::Black);
    // In an 800 x 600 window this covers x from 200 to 202, the first two pixels of the view.
    separator.setPosition(panelWidth, 0);
    target.draw(separator);
}

void DrawScene(sf::RenderTarget& target, const std::vector<Bead*>& beads, const SceneLayout& layout,
               BeadColorRule color, UserControl& panel) {
    target.clear(sf::Color::White);
    DrawBeads(target, beads, layout, color);
    DrawPanelBackground(target, layout);
    panel.Draw(target);
}
