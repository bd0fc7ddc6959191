// The live view's frame: the box, the plots, the bars and the hint, laid
// out by WatchLayoutFor for the window's size.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "drawing/BeadBatch.hpp"
#include "lab/watch/WatchSession.hpp"
#include "lab/watch/WindowPicture.hpp"

namespace {

// The programs' scale: 10 pixels per box unit, and beads of radius 9; the
// box's scene is then shrunk (or grown) to fill the window's box square.
constexpr double pixelsPerUnit = 10;
// The smallest a bar's text is made to fit its bar, against its size.
constexpr double fittedShare = 16.0 / 18.0;

sf::FloatRect RectOf(const WatchRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
            static_cast<float>(r.height)};
}

void Fill(sf::RenderTarget& target, const WatchRect& r, sf::Color colour) {
    sf::RectangleShape shape(sf::Vector2f(static_cast<float>(r.width), static_cast<float>(r.height)));
    shape.setPosition(static_cast<float>(r.x), static_cast<float>(r.y));
    shape.setFillColor(colour);
    target.draw(shape);
}

}  // namespace

void WatchSession::Draw() {
    window_.clear(sf::Color::White);
    DrawBox();
    DrawPlots();
    Fill(window_, layout_.boxEdge, sf::Color::Black);
    Fill(window_, layout_.middleEdge, sf::Color::Black);
    DrawBars();
    DrawHint();
    SaveIfAsked();
    const Clock::time_point handedOver = Clock::now();
    window_.display();
    if (!record_) return;
    const Clock::time_point onScreen = Clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    record_->workMilliseconds.push_back(Ms(handedOver - frameStart_).count());
    record_->intervalMilliseconds.push_back(Ms(onScreen - lastShown_).count());
    lastShown_ = onScreen;
    if (static_cast<long>(record_->workMilliseconds.size()) >= record_->frames) window_.close();
}

// The box's scene as the programs draw their view (10 pixels per unit, no
// panel), shown through a view that fits it into the box square.
void WatchSession::DrawBox() {
    const double side = settings_.BoxSide();
    const double scene = pixelsPerUnit * side;
    const double scale = layout_.box.width / scene;
    sf::View view(sf::FloatRect(0, 0, static_cast<float>(scene), static_cast<float>(scene)));
    const sf::FloatRect box = RectOf(layout_.box);
    view.setViewport(sf::FloatRect(box.left / layout_.width, box.top / layout_.height, box.width / layout_.width,
                                   box.height / layout_.height));
    window_.setView(view);
    // All beads in one draw: thousands of them hold the frame rate.
    const SceneLayout shown{scene, scene, static_cast<int>(std::lround(shiftX_ / scale)),
                            static_cast<int>(std::lround(shiftY_ / scale))};
    beads_.BuildForScale(run_.World().beads, shown, watch_.BeadFill, scale);
    beads_.Draw(window_);
    window_.setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(layout_.width),
                                           static_cast<float>(layout_.height))));
}

// Each plot's latest page at its place; a page drawn for another size (just
// after a resize) is stretched to it until the plots' thread has drawn anew.
void WatchSession::DrawPlots() {
    const WatchRect* places[LivePlotThread::plotCount] = {&layout_.distribution, &layout_.curve};
    for (int i = 0; i < LivePlotThread::plotCount; ++i) {
        const sf::Vector2u size = plotTextures_[i].getSize();
        if (size.x == 0 || size.y == 0) continue;
        sf::Sprite sprite(plotTextures_[i]);
        sprite.setPosition(static_cast<float>(places[i]->x), static_cast<float>(places[i]->y));
        sprite.setScale(static_cast<float>(places[i]->width) / size.x, static_cast<float>(places[i]->height) / size.y);
        window_.draw(sprite);
    }
}

// `text` in black on its bar, where TextLeft and TextTop set it; made
// smaller, down to 16/18 of its size, when it would not fit the bar.
void WatchSession::DrawText(const std::string& text, const WatchRect& bar, unsigned size) {
    sf::Text line(text, font_, size);
    const unsigned smallest = static_cast<unsigned>(std::lround(fittedShare * size));
    const auto room = [&] { return bar.width - 2 * (TextLeft(bar, static_cast<int>(line.getCharacterSize())) - bar.x); };
    while (line.getCharacterSize() > smallest && line.getLocalBounds().width > room())
        line.setCharacterSize(line.getCharacterSize() - 1);
    line.setFillColor(sf::Color::Black);
    const int fitted = static_cast<int>(line.getCharacterSize());
    line.setPosition(static_cast<float>(TextLeft(bar, fitted)), static_cast<float>(TextTop(bar, fitted)));
    window_.draw(line);
}

void WatchSession::DrawBars() {
    DrawText(settingsLine_, layout_.settings, static_cast<unsigned>(layout_.textSize));
    DrawKey(layout_.legend);
    StatusFigures shown;
    {
        std::lock_guard<std::mutex> hold(data_.mutex);
        shown.figures = data_.latest.figures;
    }
    shown.pass = run_.Passes();
    shown.passes = settings_.passes;
    shown.pace = pace_;
    shown.reached = reached_;
    shown.state = State();
    shown.replicas = settings_.replicas;
    shown.othersDone = othersDone_.load();
    DrawText(StatusLine(model_, shown), layout_.status, static_cast<unsigned>(layout_.textSize));
}

// The beads' colours: for each entry, a bead of each fill as the box draws
// it (black outline), then what they mean.
void WatchSession::DrawKey(const WatchRect& bar) {
    const int size = layout_.textSize;
    const float radius = 0.4f * size;
    float x = static_cast<float>(TextLeft(bar, size));
    const float middle = bar.y + bar.height / 2.0f;
    sf::CircleShape bead(radius, 30);
    bead.setOrigin(radius, radius);
    bead.setOutlineColor(sf::Color::Black);
    bead.setOutlineThickness(2);
    for (const BeadKey& key : watch_.Key()) {
        for (const sf::Color& fill : key.fills) {
            bead.setFillColor(fill);
            bead.setPosition(x + radius, middle);
            window_.draw(bead);
            x += 2 * radius + 4;
        }
        sf::Text text(key.meaning, font_, static_cast<unsigned>(size));
        text.setFillColor(sf::Color::Black);
        text.setPosition(std::round(x + 4), static_cast<float>(TextTop(bar, size)));
        window_.draw(text);
        x = std::round(x + 4) + text.getLocalBounds().width + 2 * size;
    }
}

// "Space starts" over the box while the replica waits at its start, paused.
void WatchSession::DrawHint() {
    if (!paused_ || startedOnce_ || run_.Passes() > 0) return;
    sf::Text hint("Space starts", font_, static_cast<unsigned>(2 * layout_.textSize));
    hint.setFillColor(sf::Color::Black);
    const sf::FloatRect ink = hint.getLocalBounds();
    const float pad = static_cast<float>(layout_.textSize);
    const float x = layout_.box.x + (layout_.box.width - ink.width) / 2;
    const float y = layout_.box.y + (layout_.box.height - ink.height) / 2;
    sf::RectangleShape back(sf::Vector2f(ink.width + 2 * pad, ink.height + 2 * pad));
    back.setPosition(x - pad, y - pad);
    back.setFillColor(sf::Color::White);
    back.setOutlineColor(sf::Color::Black);
    back.setOutlineThickness(2);
    window_.draw(back);
    hint.setPosition(std::round(x - ink.left), std::round(y - ink.top));
    window_.draw(hint);
}

void WatchSession::SaveIfAsked() {
    if (!saveAsked_) return;
    saveAsked_ = false;
    try {
        std::cerr << model_.programName << ": saved " << SaveWindowPicture(window_, settings_.out, run_.Passes())
                  << "\n";
    } catch (const std::exception& error) {
        std::cerr << model_.programName << ": " << error.what() << "\n";
    }
}
