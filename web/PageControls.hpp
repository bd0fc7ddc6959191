#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The page's panel as plain data: the desktop panel's buttons and labels with
// their IDs, captions, texts, geometry (window pixels of the 800 x 600
// window), colours and visibility. The page draws them in HTML and sends
// presses back by ID; the callbacks change the fields here, as the desktop's
// change its buttons and labels.
using PageCallback = void (*)();

class PageButton {
public:
    std::string ID;
    std::string caption;
    double left = 0;
    double top = 0;
    double width = 0;  // for a fitted button: 0, the page fits it to its caption
    double height = 0;
    bool fitted = false;  // centred on (left, top), its width fitted to the caption
    bool visible = true;
    PageCallback callback = nullptr;
};

class PageLabel {
public:
    std::string ID;
    std::string text;
    double x = 0;
    double y = 0;
    int size = 15;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool visible = true;
};

class PageControls {
public:
    std::vector<PageButton> buttons;  // in creation order
    std::vector<PageLabel> labels;

    PageButton& AddButton(double left, double top, double width, double height, PageCallback callback,
                          const std::string& caption, const std::string& ID);
    // Centred on (x, y), as the desktop's fitted button.
    PageButton& AddFittedButton(double x, double y, double height, PageCallback callback, const std::string& caption,
                                const std::string& ID);
    PageLabel& AddText(double x, double y, int size, const std::string& text, const std::string& ID);

    // The first control of that kind with exactly that ID, or null.
    PageButton* Button(const std::string& ID);
    PageLabel* Label(const std::string& ID);

    // Runs the callback of the visible button with that ID; false when there
    // is none (a hidden button takes no press, as on the desktop).
    bool Press(const std::string& ID);
};
