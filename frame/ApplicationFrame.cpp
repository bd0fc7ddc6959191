/*
 * Runs a program from the opening of its window to its exit status in one loop on one thread. Each
 * turn handles the events, updates the pan, advances World if it is running, and draws. Button
 * callbacks pass their effect on through the shared globals, so a click on the run button already
 * counts in the update of the same turn.
 */
#include "frame/ApplicationFrame.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

#include "drawing/Panning.hpp"
#include "drawing/SceneDrawing.hpp"
#include "drawing/WindowStartup.hpp"
#include "frame/ApplicationGlobals.hpp"
#include "frame/ProgramHooks.hpp"
#include "sim/StepSchedule.hpp"

namespace {

constexpr int noWindowStatus = 3;

void HandleEvents(sf::RenderWindow& window) {
    sf::Event event;
    // Empties the queue each frame. Once the window is closed, pollEvent returns false and the
    // loop ends.
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
        } else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Escape) {
            window.close();
        } else if (event.type == sf::Event::MouseButtonPressed) {
            // Any button; the position is read from the mouse, not the event.
            const sf::Vector2i mouse = sf::Mouse::getPosition(window);
            controls.MouseClick(mouse.x, mouse.y);
            // Comes after MouseClick so that the panel shows the settings as the callback left
            // them.
            program.RefreshPanel();
        }
    }
}

}  // namespace

int RunApplication(const Program& which) {
    // Must come first: the title is read from it just below, and the run buttons' callbacks call
    // its hooks.
    program = which;

    // --- Initialisation: the programs print nothing; failures show in the
    // exit status.
    sf::RenderWindow window;
    const WindowStartup start = StartWindow(window, static_cast<unsigned int>(WindowX),
                                            static_cast<unsigned int>(WindowY), program.title, sf::Style::Default, font);
    if (start.outcome == WindowStart::noWindow) return noWindowStatus;
    if (start.outcome == WindowStart::badResource) return 1;
    program.BuildPanel();

    // Lives outside the loop so that the spacing of reaction passes carries over from one frame to
    // the next.
    int stepCount = 0;
    PanState pan;
    while (window.isOpen()) {
        // --- Update
        HandleEvents(window);
        const sf::Vector2i mouse = sf::Mouse::getPosition(window);
        // Runs whether or not the simulation does, so a paused view can still be panned.
        UpdatePan(pan, sf::Mouse::isButtonPressed(sf::Mouse::Right), mouse.x, mouse.y, WindowX, WindowY, shiftX,
                  shiftY);
        if (runSimulation)
            AdvanceSimulation(
                stepsPerFrame, BondingSteps, stepCount, [] { World.Step(); }, [] { World.TryBonding(); },
                [] { program.RefreshStatistics(); });

        // --- Draw
        DrawScene(window, World.beads, SceneLayout{WindowX, WindowY, shiftX, shiftY}, program.BeadColor, controls);
        // Also waits out the frame limit, so the loop turns at most about 30 times a second.
        window.display();
    }
    // --- Shut-down: the window closes as it goes out of scope.
    return 0;
}
