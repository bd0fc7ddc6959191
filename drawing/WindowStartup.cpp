/*
 * Brings up a window with its icon and font, and turns each failure into an outcome instead of a
 * message. The display check has to precede the creation of the window.
 */
#include "drawing/WindowStartup.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>

#include "drawing/DisplayConnection.hpp"
#include "drawing/ResourceFiles.hpp"
#include "drawing/ResourcePath.hpp"

WindowStartup StartWindow(sf::RenderWindow& window, unsigned width, unsigned height, const std::string& title,
                          sf::Uint32 style, sf::Font& font) {
    // A stream without a buffer discards what is written to it; this holds for the whole process,
    // not just for this call.
    sf::err().rdbuf(nullptr);
    if (!DisplayReachable()) return {WindowStart::noWindow, ""};
    window.create(sf::VideoMode(width, height, 32), title, style);
    // A window that never opened is a failed start, not a close.
    if (!window.isOpen()) return {WindowStart::noWindow, ""};
    window.setFramerateLimit(30);
    sf::Image icon;
    const std::string iconFile = resourcePath() + "icon.png";
    // From here on a failure returns with the window already open, and closing it falls to its
    // owner.
    if (!PngFileIsWhole(iconFile) || !icon.loadFromFile(iconFile)) return {WindowStart::badResource, iconFile};
    window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    const std::string fontFile = resourcePath() + "sansation.ttf";
    // SFML reads glyphs from the file on demand, so the file must stay in place while the font is
    // in use.
    if (!FontFileIsWhole(fontFile) || !font.loadFromFile(fontFile)) return {WindowStart::badResource, fontFile};
    return {WindowStart::open, ""};
}
