/*
 * Keeps the panel's buttons and labels in two vectors and finds them by a linear search on the ID.
 * A press arrives as an ID and ends in the callback stored with that button.
 */
#include "web/PageControls.hpp"

PageButton& PageControls::AddButton(double left, double top, double width, double height, PageCallback callback,
                                    const std::string& caption, const std::string& ID) {
    PageButton button;
    button.ID = ID;
    button.caption = caption;
    button.left = left;
    button.top = top;
    button.width = width;
    button.height = height;
    button.callback = callback;
    buttons.push_back(button);
    // The reference points into the vector, so the next button added may invalidate it; set
    // further fields at once.
    return buttons.back();
}

PageButton& PageControls::AddFittedButton(double x, double y, double height, PageCallback callback,
                                          const std::string& caption, const std::string& ID) {
    PageButton& button = AddButton(x, y, 0, height, callback, caption, ID);
    button.fitted = true;
    return button;
}

PageLabel& PageControls::AddText(double x, double y, int size, const std::string& text, const std::string& ID) {
    PageLabel label;
    label.ID = ID;
    label.text = text;
    label.x = x;
    label.y = y;
    label.size = size;
    labels.push_back(label);
    return labels.back();
}

PageButton* PageControls::Button(const std::string& ID) {
    for (PageButton& button : buttons)
        if (button.ID == ID) return &button;
    return nullptr;
}

PageLabel* PageControls::Label(const std::string& ID) {
    for (PageLabel& label : labels)
        if (label.ID == ID) return &label;
    return nullptr;
}

bool PageControls::Press(const std::string& ID) {
    PageButton* button = Button(ID);
    // The null test has to come first, as the other two read the button. A button without a
    // callback counts as not pressed.
    if (!button || !button->visible || !button->callback) return false;
    button->callback();
    return true;
}
