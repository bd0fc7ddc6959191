/*
 * Runs one replica in an interactive window, frame by frame: input is polled, the replica gets a
 * time-limited batch of steps, newly rendered plot pages become textures, and progress goes to
 * stderr. The replica is stepped on the calling thread, while the plots are made on their own
 * thread; the two meet in data_, whose mutex is held here whenever plot sizes or choices change.
 * Events can close the window, so a caller checks Open() after it before going on with the frame.
 * End comes last, once the window is closed, because it gives up the replica's result.
 */
#include "lab/watch/WatchSession.hpp"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "drawing/DisplayConnection.hpp"
#include "drawing/WindowStartup.hpp"
#include "lab/processes/WorkerPool.hpp"

namespace {

// The frame rate the window is limited to (StartWindow), and the share of a
// frame's time the replica's steps may take: the rest draws the frame.
constexpr int framesPerSecond = 30;
constexpr double steppingShare = 0.6;

// How long the end waits for the plots' thread to bring the well-mixed band
// to the run's last pass, so that its figures can be said.
constexpr double bandWaitSeconds = 5;

std::string Significant(double value) {
    std::ostringstream out;
    out << std::setprecision(6) << value;
    return out.str();
}

}  // namespace

// Members are built in the header's order, whatever the order written here: data_ stands before
// run_ and plots_, which are both built from it, and so also outlives them. A view that starts
// unpaused counts as started already.
WatchSession::WatchSession(const LabModel& model, const WatchModel& watch, const LabSettings& settings,
                           const WatchedTask& task, const std::atomic<bool>& othersDone, FrameRecord* record)
    : model_(model),
      watch_(watch),
      settings_(settings),
      task_(task),
      othersDone_(othersDone),
      record_(record),
      run_(model, watch, settings, task.replica, data_),
      plots_(model, settings, task.replica, data_),
      settingsLine_(SettingsLine(model, settings, task)),
      pace_(StartingPace(model, settings)),
      paused_(settings.paused),
      startedOnce_(!settings.paused) {
    OpenWindow(false);
    // The clocks start after the window is open, so the time spent opening it is not turned into
    // steps in the first frame.
    lastFrame_ = secondStart_ = lastShown_ = Clock::now();
}

// The window in its size, or over the whole screen; laid out for its size.
void WatchSession::OpenWindow(bool fullscreen) {
    // Also called by F, on a window that is already open. windowedSize_ holds the last size
    // outside full screen, which is what leaving full screen goes back to.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = fullscreen ? sf::Vector2u(desktop.width, desktop.height) : windowedSize_;
    const WindowStartup start = StartWindow(window_, size.x, size.y, watch_.title,
                                            fullscreen ? sf::Style::Fullscreen : sf::Style::Default, font_);
    if (start.outcome == WindowStart::noWindow) throw std::runtime_error("cannot open the window");
    if (start.outcome == WindowStart::badResource) throw std::runtime_error("cannot load " + start.failedFile);
    // Set only after both checks, since a throw must not leave the flag naming a mode that was not
    // reached.
    fullscreen_ = fullscreen;
    // A display that goes ends the view as Escape does (Events).
    window_.setActive(true);
    SurviveLostDisplay();
    ApplyLayout();
}

void WatchSession::ApplyLayout() {
    const sf::Vector2u size = window_.getSize();
    layout_ = WatchLayoutFor(static_cast<int>(size.x), static_cast<int>(size.y));
    // One view unit per window pixel. SFML keeps the old view when a window is resized, which
    // would stretch the picture and put the layout's rectangles in the wrong places.
    window_.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y))));
    // The plots' thread shares these sizes, hence the lock. Index 0 is the distribution and 1 the
    // time curve.
    std::lock_guard<std::mutex> hold(data_.mutex);
    data_.sizes[0] = {layout_.distribution.width, layout_.distribution.height, layout_.plotTextPixels};
    data_.sizes[1] = {layout_.curve.width, layout_.curve.height, layout_.plotTextPixels};
}

void WatchSession::Events() {
    frameStart_ = Clock::now();
    sf::Event event;
    while (window_.pollEvent(event)) {
        if (event.type == sf::Event::Closed) window_.close();
        // A resize in full screen is ignored, so that windowedSize_ keeps the size to return to.
        if (event.type == sf::Event::Resized && !fullscreen_) {
            windowedSize_ = {event.size.width, event.size.height};
            ApplyLayout();
        }
        if (event.type == sf::Event::KeyPressed) OnKey(event.key.code);
    }
    // The isOpen test keeps the message to one, and leaves it out when the user has just closed
    // the window.
    if (DisplayLost() && window_.isOpen()) {
        std::cerr << model_.programName
                  << ": the window's display is gone (its X server ended, or the window was killed); the run ends "
                     "as at Escape\n";
        window_.close();
    }
    if (StopRequested().load()) window_.close();
    // The mouse is read relative to the window, so there must still be one.
    if (!window_.isOpen()) return;
    const sf::Vector2i mouse = sf::Mouse::getPosition(window_);
    const WatchRect& box = layout_.box;
    // Positions are passed relative to the box's corner: a mouse at x = 150 with the box at x = 20
    // gives 130.
    UpdatePan(pan_, sf::Mouse::isButtonPressed(sf::Mouse::Right), mouse.x - box.x, mouse.y - box.y, box.width,
              box.height, shiftX_, shiftY_);
}

void WatchSession::OnKey(sf::Keyboard::Key key) {
    switch (key) {
        case sf::Keyboard::Escape: window_.close(); break;
        case sf::Keyboard::Space:
            paused_ = !paused_;
            // Once true it stays true through later pauses; only R can set it back.
            startedOnce_ = startedOnce_ || !paused_;
            break;
        case sf::Keyboard::N:
            // These steps are not added to stepsThisSecond_, so single passes do not count towards
            // the pace reached.
            if (paused_) run_.OnePass();
            break;
        case sf::Keyboard::Add:
        case sf::Keyboard::Equal: pace_ = FasterPace(pace_); break;
        case sf::Keyboard::Subtract:
        case sf::Keyboard::Hyphen: pace_ = SlowerPace(pace_); break;
        case sf::Keyboard::R:
            run_.Restart();
            budget_.Reset();
            // As in the constructor: a replica started again while paused counts as not yet
            // started.
            startedOnce_ = !paused_;
            break;
        case sf::Keyboard::Num1:
        case sf::Keyboard::Numpad1: ChooseCurve(0); break;
        case sf::Keyboard::Num2:
        case sf::Keyboard::Numpad2: ChooseCurve(1); break;
        case sf::Keyboard::Num3:
        case sf::Keyboard::Numpad3: ChooseCurve(2); break;
        case sf::Keyboard::C: Choose(&LiveChoices::cumulative); break;
        case sf::Keyboard::L: Choose(&LiveChoices::logY); break;
        case sf::Keyboard::F: OpenWindow(!fullscreen_); break;
        case sf::Keyboard::S: saveAsked_ = true; break;
        default: break;
    }
}

void WatchSession::ChooseCurve(int curve) {
    std::lock_guard<std::mutex> hold(data_.mutex);
    data_.choices.curve = curve;
}

// The pointer to member lets one locked toggle serve both flags: C passes cumulative, L passes
// logY.
void WatchSession::Choose(bool LiveChoices::*choice) {
    std::lock_guard<std::mutex> hold(data_.mutex);
    data_.choices.*choice = !(data_.choices.*choice);
}

// Two limits apply to a frame's steps: the number the budget gives for the elapsed time at this
// pace, and 0.6 / 30 = 0.02 s of computing.
void WatchSession::Advance() {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - lastFrame_).count();
    // Moved on even while paused; otherwise the whole pause would be counted as elapsed time in
    // the first frame after it.
    lastFrame_ = now;
    if (!paused_ && !run_.Done())
        stepsThisSecond_ += run_.Advance(budget_.StepsFor(seconds, pace_), steppingShare / framesPerSecond);
    // The pace reached, from the steps made over the last second: passes
    // come a whole one at a time, too coarse to count at a few a second.
    const double second = std::chrono::duration<double>(now - secondStart_).count();
    if (second >= 1.0) {
        // Divided by the time really elapsed, since a frame seldom ends on the second: the steps
        // of 10 passes in 1.25 s give 8 passes a second.
        reached_ = static_cast<double>(stepsThisSecond_) / stepsPerPass / second;
        stepsThisSecond_ = 0;
        secondStart_ = now;
    }
}

void WatchSession::Collect() {
    for (int i = 0; i < LivePlotThread::plotCount; ++i) {
        // plotSeen_ holds, per plot, which page was last taken; without a newer one the texture
        // stays as it is. Both plots share page_, so each page is uploaded before the next is
        // fetched.
        if (!plots_.TakeIfNewer(i, plotSeen_[i], page_)) continue;
        const sf::Vector2u size = plotTextures_[i].getSize();
        // update() reads as many pixels as the texture has, without checking the buffer, so the
        // texture must first match the page's size.
        if (size.x != static_cast<unsigned>(page_.width) || size.y != static_cast<unsigned>(page_.height))
            plotTextures_[i].create(static_cast<unsigned>(page_.width), static_cast<unsigned>(page_.height));
        plotTextures_[i].update(page_.rgba.data());
    }
}

void WatchSession::Announce() {
    if (!announcedAll_ && run_.Done() && othersDone_.load()) {
        announcedAll_ = true;
        std::cerr << model_.programName
                  << ": every replica has finished; Escape or the close button writes the files\n";
    }
    if (announcedBand_ || !run_.Done() || settings_.untilConversion >= 0) return;
    const LivePlotThread::BandEnd band = plots_.Band();
    // A band still behind the last pass is not an error: the flag stays false and the next call
    // looks again.
    if (band.replicas == 0 || band.pass < settings_.passes) return;
    announcedBand_ = true;
    std::cerr << model_.programName << ": the live view's well-mixed band at pass " << band.pass << ", over "
              << band.replicas << " replicas: conversion " << Significant(band.mean[0]) << ", X_n "
              << Significant(band.mean[1]) << ", PDI " << Significant(band.mean[2]) << "\n";
}

// Announce does the reporting here too, polled every 20 ms until it sets announcedBand_ or the 5 s
// are over. The wait is skipped when the replica is unfinished or there is no band. The stop
// request tests FinishedOnce, not Done, so a replica that finished and was then started again does
// not by itself cause one.
ReplicaResult WatchSession::End() {
    if (record_) record_->plotPages = plots_.Renders();
    if (record_) record_->passes = run_.Passes();
    // The band's figures at the run's last pass, said once they are there.
    const Clock::time_point start = Clock::now();
    while (!announcedBand_ && run_.Done() && settings_.untilConversion < 0 && plots_.Band().replicas > 0 &&
           std::chrono::duration<double>(Clock::now() - start).count() < bandWaitSeconds) {
        Announce();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What is still running stops, as at SIGINT.
    if (!run_.FinishedOnce() || !othersDone_.load()) RequestStop();
    return run_.Finish();
}

RunState WatchSession::State() const {
    // Tested before the pause, so a replica that is done reads as finished even while paused_ is
    // set.
    if (run_.Done()) return RunState::Finished;
    return paused_ ? RunState::Paused : RunState::Running;
}
