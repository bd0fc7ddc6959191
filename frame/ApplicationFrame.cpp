#include "frame/ApplicationFrame.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include "frame/ApplicationGlobals.hpp"
#include "frame/DisplayConnection.hpp"
#include "frame/Panning.hpp"
#include "frame/ProgramHooks.hpp"
#include "frame/ResourceFiles.hpp"
#include "frame/ResourcePath.hpp"
#include "frame/SceneDrawing.hpp"
#include "frame/StepSchedule.hpp"

namespace {

constexpr int noWindowStatus = 3;

void HandleEvents(sf::RenderWindow& window) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
        } else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) {
            window.close();
        } else if (event.type == sf::Event::MouseButtonPressed) {
            // Any button; the position is read from the mouse, not the event.
            const sf::Vector2i mouse = sf::Mouse::getPosition(window);
            controls.MouseClick(mouse.x, mouse.y);
            program.RefreshPanel();
        }
    }
}

}  // namespace

int RunApplication(const Program& which) {
    program = which;
    // The programs print nothing; failures show in the exit status.
    sf::err().rdbuf(nullptr);

    // --- Initialisation
    if (!DisplayReachable()) return noWindowStatus;
    sf::RenderWindow window(sf::VideoMode(static_cast<unsigned int>(WindowX), static_cast<unsigned int>(WindowY), 32),
                            program.title, sf::Style::Default);
    // A window that never opened is a failed start, not a close.
    if (!window.isOpen()) return noWindowStatus;
    window.setFramerateLimit(30);
    sf::Image icon;
    const std::string iconFile = resourcePath() + "icon.png";
    if (!PngFileIsWhole(iconFile) || !icon.loadFromFile(iconFile)) return 1;
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    const std::string fontFile = resourcePath() + "sansation.ttf";
    if (!FontFileIsWhole(fontFile) || !font.loadFromFile(fontFile)) return 1;
    program.BuildPanel();

    int stepCount = 0;
    PanState pan;
    while (window.isOpen()) {
        // --- Update
        HandleEvents(window);
        const sf::Vector2i mouse = sf::Mouse::getPosition(window);
        UpdatePan(pan, sf::Mouse::isButtonPressed(sf::Mouse::Right), mouse.x, mouse.y, WindowX, WindowY, shiftX,
                  shiftY);
        if (runSimulation)
            AdvanceSimulation(
                stepsPerFrame, BondingSteps, stepCount, [] { World.Step(); }, [] { World.TryBonding(); },
                [] { program.RefreshStatistics(); });

        // --- Draw
        DrawScene(window, World.beads, SceneLayout{WindowX, WindowY, shiftX, shiftY}, program.BeadColor, controls);
        window.display();
    }
    // --- Shut-down: the window closes as it goes out of scope.
    return 0;
}
