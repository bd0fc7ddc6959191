#pragma once

#include <string>
#include <vector>

#include "ui/Button.hpp"
#include "ui/TextObject.hpp"

namespace sf {
class RenderTarget;
}

// Creates, owns, finds, clicks and draws the panel's controls. List order is
// creation order, and it is the order of lookup, click dispatch and drawing.
//
//   MouseClick(x, y), for each button in creation order:
//     visible  InBounds  ->  OnClick runs now, before the next button is read
//     false    any           skipped
//     true     false         skipped
//   A callback's changes to later buttons are in force within the same click.
class UserControl {
public:
    std::vector<Button*> buttons;
    std::vector<TextObject*> texts;

    UserControl() = default;
    ~UserControl();
    UserControl(const UserControl&) = delete;
    UserControl& operator=(const UserControl&) = delete;

    Button* AddButton(double x, double y, double width, double height, ButtonCallback callback, std::string caption,
                      std::string ID);
    Button* AddButton(double x, double y, double height, ButtonCallback callback, std::string caption, std::string ID);
    TextObject* AddText(double x, double y, double size, std::string text, std::string ID);
    TextObject* GetTextFromID(std::string ID);
    Button* GetButtonFromID(std::string ID);
    void MouseClick(double x, double y);
    void Draw(sf::RenderTarget& window);
};
