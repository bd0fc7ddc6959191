#pragma once

#include <string>

namespace sf {
class RenderTarget;
}

// A plain function, without context, that a button calls when clicked.
typedef void (*ButtonCallback)();

// A blue box with a white caption. It keeps only numbers and strings and builds
// its drawables afresh at every draw, so direct writes to its fields show in
// the next frame.
class Button {
public:
    double left;
    double top;
    double width;
    double height;  // the caption's character size is height - 2
    ButtonCallback callback;
    std::string caption;
    std::string ID;
    bool visible;

    Button();
    Button(double x, double y, double width, double height, ButtonCallback callback, std::string caption,
           std::string ID);
    // Centred on (x, y), its width fitted to the caption.
    Button(double x, double y, double height, ButtonCallback callback, std::string caption, std::string ID);

    bool InBounds(double x, double y);
    void OnClick();
    void Draw(sf::RenderTarget& window);
    void SetVisibility(bool v);
    void SetText(std::string s);
    void CenterOnPoint(double x, double y, bool resize);
    double FittedWidth();
};
