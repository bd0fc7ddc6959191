#include "lab/watch/WatchWindow.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include <SFML/Graphics.hpp>

#include "drawing/Panning.hpp"
#include "drawing/ResourceFiles.hpp"
#include "drawing/SceneDrawing.hpp"
#include "drawing/WindowStartup.hpp"
#include "lab/run/ReplicaStepper.hpp"
#include "lab/run/WorkerPool.hpp"
#include "lab/watch/LiveData.hpp"
#include "lab/watch/LivePlotThread.hpp"
#include "lab/watch/LivePlots.hpp"
#include "lab/watch/WatchLayout.hpp"
#include "sim/Simulation.hpp"

namespace fs = std::filesystem;

namespace {

// The programs' scale: 10 pixels per box unit, and beads of radius 9; the
// box's scene is then shrunk (or grown) to fill the window's box square.
constexpr double pixelsPerUnit = 10;
constexpr unsigned statusTextSize = 20;

enum class RunState { Running, Paused, Finished };

const char* StateName(RunState state) {
    switch (state) {
        case RunState::Running: return "running";
        case RunState::Paused: return "paused";
        case RunState::Finished: return "finished";
    }
    return "";
}

std::string Figure(const LabModel& model, const std::vector<double>& figures, const char* name, int digits) {
    for (std::size_t i = 0; i < model.figureNames.size() && i < figures.size(); ++i)
        if (model.figureNames[i] == name) {
            if (!std::isfinite(figures[i])) return "-";
            std::ostringstream out;
            out << std::fixed << std::setprecision(digits) << figures[i];
            return out.str();
        }
    return "-";
}

// Saves the window's back buffer as PNG into `folder`, under a temporary
// name first; returns the file's path.
std::string SaveWindow(sf::RenderWindow& window, const std::string& folder, long pass) {
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y)) throw std::runtime_error("cannot capture the window");
    texture.update(window);
    const sf::Image image = texture.copyToImage();
    std::string path;
    for (int n = 0;; ++n) {
        std::ostringstream name;
        name << "watch-pass-" << std::setw(6) << std::setfill('0') << pass;
        if (n > 0) name << "-" << n;
        name << ".png";
        path = (fs::path(folder) / name.str()).string();
        std::error_code ec;
        if (!fs::exists(path, ec)) break;
    }
    // SFML picks the format by the extension, which the temporary keeps.
    const std::string temporary = path + ".tmp.png";
    if (!image.saveToFile(temporary) || !PngFileIsWhole(temporary) || std::rename(temporary.c_str(), path.c_str())) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

}  // namespace

ReplicaResult WatchReplica(const LabModel& model, const WatchModel& watch, const LabSettings& settings, int replica,
                           const std::atomic<bool>& othersDone, FrameRecord* record) {
    // --- Initialisation; SFML's notes ("vertical sync not supported" under
    // Xvfb) are not the lab's, and are silenced.
    sf::RenderWindow window;
    sf::Font font;
    const WindowStartup start =
        StartWindow(window, watchWidth, watchHeight, watch.title, sf::Style::Titlebar | sf::Style::Close, font);
    if (start.outcome == WindowStart::noWindow) throw std::runtime_error("cannot open the window");
    if (start.outcome == WindowStart::badResource) throw std::runtime_error("cannot load " + start.failedFile);

    const double side = settings.BoxSide();
    Simulation world(side, side);
    ReplicaStepper stepper(world, model, settings, replica);
    LiveData data;
    stepper.SetSnapshotHook(watchSnapshotEvery, [&data](const ReplicaSnapshot& s) { data.Add(s); });
    LivePlotThread plots(model, settings, replica, data, watchPlotWidth, watchPlotHeight);

    sf::Texture plotTextures[LivePlotThread::plotCount];
    sf::Sprite plotSprites[LivePlotThread::plotCount];
    long plotSeen[LivePlotThread::plotCount] = {0, 0};
    std::vector<std::uint8_t> pixels;
    std::vector<double> shown;  // the latest snapshot's figures, for the status line
    for (int i = 0; i < LivePlotThread::plotCount; ++i) {
        plotTextures[i].create(watchPlotWidth, watchPlotHeight);
        plotSprites[i].setTexture(plotTextures[i], true);
        plotSprites[i].setPosition(watchPlotX, static_cast<float>(i * watchPlotHeight));
    }

    // The box's scene as the programs draw their view (10 pixels per unit,
    // no panel), shown through a view that fits it into the box square.
    const double scene = pixelsPerUnit * side;
    const double scale = watchBoxSide / scene;
    sf::View boxView(sf::FloatRect(0, 0, static_cast<float>(scene), static_cast<float>(scene)));
    boxView.setViewport(sf::FloatRect(0, 0, static_cast<float>(watchBoxSide) / watchWidth,
                                      static_cast<float>(watchBoxSide) / watchHeight));
    sf::Text status("", font, statusTextSize);
    status.setFillColor(sf::Color::Black);
    status.setPosition(10, watchStatusY + (watchStatusHeight - statusTextSize) / 2.0f - 3);
    sf::RectangleShape separator(sf::Vector2f(2, watchStatusY));
    separator.setFillColor(sf::Color::Black);
    separator.setPosition(watchBoxSide, 0);
    sf::RectangleShape statusRule(sf::Vector2f(watchWidth, 2));
    statusRule.setFillColor(sf::Color::Black);
    statusRule.setPosition(0, watchStatusY);

    int stepsPerFrame = watchStartStepsPerFrame;
    bool paused = false;
    bool onePass = false;
    bool announced = false;  // that everything has finished, once
    long frameCount = 0;
    PanState pan;
    int shiftX = 0, shiftY = 0;  // window pixels
    long stepsThisSecond = 0;
    double stepsPerSecond = -1;  // none measured until a second has passed
    auto secondStart = std::chrono::steady_clock::now();

    auto lastShown = std::chrono::steady_clock::now();
    while (window.isOpen()) {
        const auto frameStart = std::chrono::steady_clock::now();
        // --- Update: events
        bool save = false;
        sf::Event event;
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::Closed) window.close();
            if (event.type != sf::Event::KeyPressed) continue;
            switch (event.key.code) {
                case sf::Keyboard::Escape: window.close(); break;
                case sf::Keyboard::Space: paused = !paused; break;
                case sf::Keyboard::N: onePass = paused; break;
                case sf::Keyboard::Add:
                case sf::Keyboard::Equal: stepsPerFrame += 10; break;
                case sf::Keyboard::Subtract:
                case sf::Keyboard::Hyphen: stepsPerFrame = std::max(stepsPerFrame - 10, 0); break;
                case sf::Keyboard::Num1:
                case sf::Keyboard::Numpad1:
                case sf::Keyboard::Num2:
                case sf::Keyboard::Numpad2:
                case sf::Keyboard::Num3:
                case sf::Keyboard::Numpad3: {
                    const int key = event.key.code;
                    const int curve =
                        key >= sf::Keyboard::Numpad0 ? key - sf::Keyboard::Numpad1 : key - sf::Keyboard::Num1;
                    std::lock_guard<std::mutex> hold(data.mutex);
                    data.curve = curve;
                    break;
                }
                case sf::Keyboard::S: save = true; break;
                default: break;
            }
        }
        if (StopRequested().load()) window.close();
        const sf::Vector2i mouse = sf::Mouse::getPosition(window);
        UpdatePan(pan, sf::Mouse::isButtonPressed(sf::Mouse::Right), mouse.x, mouse.y, watchBoxSide, watchBoxSide,
                  shiftX, shiftY);

        // --- Update: the replica
        bool passed = false;
        if (!paused) {
            for (int s = 0; s < stepsPerFrame && !stepper.Done(); ++s, ++stepsThisSecond) passed |= stepper.Step();
        } else if (onePass) {
            while (!stepper.Done() && !(passed = stepper.Step())) {}
            data.Add(stepper.Current());
        }
        if ((passed || frameCount == 0) && watch.AfterPasses) watch.AfterPasses(world);
        ++frameCount;
        onePass = false;
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - secondStart).count();
        if (elapsed >= 1.0) {
            stepsPerSecond = stepsThisSecond / elapsed;
            stepsThisSecond = 0;
            secondStart = now;
        }
        for (int i = 0; i < LivePlotThread::plotCount; ++i)
            if (plots.TakeIfNewer(i, plotSeen[i], pixels)) plotTextures[i].update(pixels.data());

        if (!announced && stepper.Done() && othersDone.load()) {
            announced = true;
            std::cerr << model.programName << ": every replica has finished; Escape or the close button writes the "
                      << "files\n";
        }

        // --- Draw
        const RunState state = stepper.Done() ? RunState::Finished : paused ? RunState::Paused : RunState::Running;
        {
            // The status line's figures only, into a vector kept from frame
            // to frame: the histogram beside them is the plots'.
            std::lock_guard<std::mutex> hold(data.mutex);
            shown = data.latest.figures;
        }
        std::ostringstream line;
        line << "pass " << stepper.Passes() << " of " << settings.passes << "    conversion "
             << Figure(model, shown, "conversion", 4) << "    X_n " << Figure(model, shown, "xn", 2) << "    PDI "
             << Figure(model, shown, "pdi", 3) << "    steps/s "
             << (stepsPerSecond >= 0 ? std::to_string(std::lround(stepsPerSecond)) : std::string("-")) << "    "
             << stepsPerFrame << " steps/frame    " << StateName(state)
             << (settings.replicas > 1 ? (othersDone.load() ? "    other replicas done" : "    other replicas running")
                                       : "");
        status.setString(line.str());

        window.clear(sf::Color::White);
        window.setView(boxView);
        DrawBeads(window, world.beads,
                  SceneLayout{scene, scene, static_cast<int>(std::lround(shiftX / scale)),
                              static_cast<int>(std::lround(shiftY / scale))},
                  watch.BeadFill);
        window.setView(window.getDefaultView());
        for (const sf::Sprite& sprite : plotSprites) window.draw(sprite);
        window.draw(separator);
        window.draw(statusRule);
        window.draw(status);
        if (save) {
            try {
                std::cerr << model.programName << ": saved " << SaveWindow(window, settings.out, stepper.Passes())
                          << "\n";
            } catch (const std::exception& error) {
                std::cerr << model.programName << ": " << error.what() << "\n";
            }
        }
        const auto handedOver = std::chrono::steady_clock::now();
        window.display();
        if (record) {
            const auto onScreen = std::chrono::steady_clock::now();
            using Ms = std::chrono::duration<double, std::milli>;
            record->workMilliseconds.push_back(Ms(handedOver - frameStart).count());
            record->intervalMilliseconds.push_back(Ms(onScreen - lastShown).count());
            lastShown = onScreen;
            if (static_cast<long>(record->workMilliseconds.size()) >= record->frames) window.close();
        }
    }
    if (record) record->plotPages = plots.Renders();

    // --- Shut-down: what is still running stops, as at SIGINT.
    if (!stepper.Done() || !othersDone.load()) RequestStop();
    return stepper.Finish();
}
