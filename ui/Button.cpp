/*
 * Keeps a button's rectangle in window pixels and uses the same numbers for hit testing and
 * drawing. The caption is turned into an SFML text when it must be measured or drawn, so both see
 * the same font and size. Clicking takes two calls: the owner checks visible and InBounds, then
 * calls OnClick, which checks neither.
 */
#include "ui/Button.hpp"

#include <locale>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include "ui/GlobalFont.hpp"

namespace {

// The size is cut to a whole number, so a height of 30 gives 28. The height must be at least 2,
// since a negative size has no unsigned value.
sf::Text CaptionText(const std::string& caption, double height) {
    return sf::Text(sf::String(caption, std::locale()), font, static_cast<unsigned int>(height - 2));
}

}  // namespace

// The callback is null here and must be set before OnClick is called.
Button::Button() : left(0), top(0), width(0), height(0), callback(nullptr), visible(true) {}

Button::Button(double x, double y, double buttonWidth, double buttonHeight, ButtonCallback onClick,
               std::string captionText, std::string id)
    : left(x),
      top(y),
      width(buttonWidth),
      height(buttonHeight),
      callback(onClick),
      caption(std::move(captionText)),
      ID(std::move(id)),
      visible(true) {}

Button::Button(double x, double y, double buttonHeight, ButtonCallback onClick, std::string captionText, std::string id)
    : left(0),
      top(0),
      width(0),
      height(buttonHeight),
      callback(onClick),
      caption(std::move(captionText)),
      ID(std::move(id)),
      visible(true) {
    // The order matters: the width is measured from the caption and height set above, and left
    // needs that width. A caption 96 wide gives a width of 100, so x = 100 puts left at 50.
    width = FittedWidth();
    left = x - width / 2;
    top = y - height / 2;
}

double Button::FittedWidth() {
    // Added in single precision: 2 pixels of margin on each side.
    return static_cast<double>(CaptionText(caption, height).getLocalBounds().width + 4.0f);
}

// All four edges belong to the button.
bool Button::InBounds(double x, double y) { return left <= x && x <= left + width && top <= y && y <= top + height; }

void Button::OnClick() { callback(); }

void Button::Draw(sf::RenderTarget& window) {
    sf::RectangleShape box(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)));
    box.setFillColor(sf::Color::Blue);
    box.setPosition(static_cast<float>(left), static_cast<float>(top));
    window.draw(box);

    sf::Text label = CaptionText(caption, height);
    label.setFillColor(sf::Color::White);
    // With a width of 100 and a caption 60 wide, the text starts 20 pixels in from the left edge.
    const double boundsWidth = label.getLocalBounds().width;
    // Centred by the bounds' width alone; no vertical centring.
    label.setPosition(static_cast<float>(left + (width - boundsWidth) / 2), static_cast<float>(top));
    window.draw(label);
}

void Button::SetVisibility(bool v) { visible = v; }

// The width stays as it was; CenterOnPoint with resize set fits it to the new caption.
void Button::SetText(std::string s) { caption = std::move(s); }

// A negative coordinate leaves its axis unchanged. With x negative, resize has no effect either.
void Button::CenterOnPoint(double x, double y, bool resize) {
    if (x >= 0) {
        if (resize) width = FittedWidth();
        left = x - width / 2;
    }
    if (y >= 0) top = y - height / 2;
}
