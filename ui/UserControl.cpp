/*
 * Owns the panel's buttons and texts as raw pointers, from the Add calls until the destructor
 * deletes them. The pointers handed out are borrowed: callers may change a control through them
 * but must not delete it. Clicks and drawing walk the same lists and skip hidden controls.
 */
#include "ui/UserControl.hpp"

#include <memory>

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// Appends without leaking the control if the list cannot grow.
template <class Control>
Control* Adopt(std::vector<Control*>& list, std::unique_ptr<Control> control) {
    // If push_back throws, the unique_ptr still owns the control and frees it; ownership is given
    // up only once the list holds the pointer.
    list.push_back(control.get());
    return control.release();
}

}  // namespace

UserControl::~UserControl() {
    for (Button* b : buttons) delete b;
    for (TextObject* t : texts) delete t;
}

Button* UserControl::AddButton(double x, double y, double width, double height, ButtonCallback callback,
                               std::string caption, std::string ID) {
    return Adopt(buttons, std::make_unique<Button>(x, y, width, height, callback, std::move(caption), std::move(ID)));
}

Button* UserControl::AddButton(double x, double y, double height, ButtonCallback callback, std::string caption,
                               std::string ID) {
    return Adopt(buttons, std::make_unique<Button>(x, y, height, callback, std::move(caption), std::move(ID)));
}

TextObject* UserControl::AddText(double x, double y, double size, std::string text, std::string ID) {
    return Adopt(texts, std::make_unique<TextObject>(std::move(ID), std::move(text), x, y, size));
}

// With duplicate IDs the one added first is found; an unknown ID gives null, which the caller must
// check.
TextObject* UserControl::GetTextFromID(std::string ID) {
    for (TextObject* t : texts)
        if (t->ID == ID) return t;
    return nullptr;
}

Button* UserControl::GetButtonFromID(std::string ID) {
    for (Button* b : buttons)
        if (b->ID == ID) return b;
    return nullptr;
}

void UserControl::MouseClick(double x, double y) {
    // Indexed, and size read every turn: a callback may touch any button.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The loop does not stop at a hit, so overlapping visible buttons all get the click.
        Button* b = buttons[i];
        if (b->visible && b->InBounds(x, y)) b->OnClick();
    }
}

// Texts come after the buttons and so lie on top of them.
void UserControl::Draw(sf::RenderTarget& window) {
    for (Button* b : buttons)
        if (b->visible) b->Draw(window);
    for (TextObject* t : texts)
        if (t->visible) window.draw(t->text);
}
