#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include <SFML/Graphics.hpp>

#include "drawing/BeadBatch.hpp"
#include "drawing/Panning.hpp"
#include "lab/core/LabModel.hpp"
#include "lab/core/LabSettings.hpp"
#include "lab/watch/FrameRecord.hpp"
#include "lab/watch/LiveData.hpp"
#include "lab/watch/LivePlotThread.hpp"
#include "lab/watch/WatchLayout.hpp"
#include "lab/watch/WatchModel.hpp"
#include "lab/watch/WatchPace.hpp"
#include "lab/watch/WatchText.hpp"
#include "lab/watch/WatchedRun.hpp"

// One live view from its window's opening to its end: the loop's steps,
// each called once a frame by WatchReplica.
//
//   step       what it does
//   Events     keys, the close button, a resize; SIGINT or SIGTERM ends it
//   Advance    the replica's steps for the time since the last frame, at the pace
//   Collect    the plots' newest pages into their textures
//   Announce   what has finished, once each, on stderr
//   Draw       the box, the plots, the bars, the hint; then shown
class WatchSession {
public:
    WatchSession(const LabModel& model, const WatchModel& watch, const LabSettings& settings,
                 const WatchedTask& task, const std::atomic<bool>& othersDone, FrameRecord* record);

    bool Open() const { return window_.isOpen(); }
    void Events();
    void Advance();
    void Collect();
    void Announce();
    void Draw();
    ReplicaResult End();

private:
    void OpenWindow(bool fullscreen);
    void ApplyLayout();
    void OnKey(sf::Keyboard::Key key);
    void ChooseCurve(int curve);
    void Choose(bool LiveChoices::*choice);
    void DrawBox();
    void DrawPlots();
    void DrawBars();
    void DrawKey(const WatchRect& bar);
    void DrawHint();
    void DrawText(const std::string& text, const WatchRect& bar, unsigned size);
    void SaveIfAsked();
    RunState State() const;

    const LabModel& model_;
    const WatchModel& watch_;
    const LabSettings& settings_;
    const WatchedTask task_;
    const std::atomic<bool>& othersDone_;
    FrameRecord* record_;

    sf::RenderWindow window_;
    sf::Font font_;
    bool fullscreen_ = false;
    sf::Vector2u windowedSize_{watchWidth, watchHeight};
    WatchLayout layout_;

    LiveData data_;
    WatchedRun run_;
    LivePlotThread plots_;
    sf::Texture plotTextures_[LivePlotThread::plotCount];
    long plotSeen_[LivePlotThread::plotCount] = {0, 0};
    LivePlotThread::Page page_;
    std::string settingsLine_;

    double pace_;
    StepBudget budget_;
    bool paused_;
    bool startedOnce_;  // Space has started it since it (re)started paused
    bool saveAsked_ = false;
    BeadBatch beads_;
    PanState pan_;
    int shiftX_ = 0, shiftY_ = 0;  // box pixels

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame_, secondStart_, lastShown_, frameStart_;
    long stepsThisSecond_ = 0;
    double reached_ = -1;  // passes a second over the last second
    bool announcedAll_ = false, announcedBand_ = false;
};
