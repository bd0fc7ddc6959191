#pragma once

#include <string>

#include <SFML/Config.hpp>

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

// How a window's start-up ended.
enum class WindowStart {
    open,         // open at 30 frames per second, with its icon, and the font loaded
    noWindow,     // the display cannot be reached, or it refused the window
    badResource,  // icon.png or sansation.ttf failed its check or its load
};

class WindowStartup {
public:
    WindowStart outcome;
    std::string failedFile;  // with badResource, the path of the file at fault
};

// The start-up of a window of the programs or of the lab's live view, in
// this order, stopping at the first failure:
//   1. SFML's own messages on stderr are silenced: a failure shows in the
//      outcome, which the caller reports in its own way;
//   2. the display is reached (SFML would abort the process without one);
//   3. the window opens, width x height pixels at 32 bits, with the title
//      and style given, limited to 30 frames per second;
//   4. icon.png of the resource folder, checked whole, becomes its icon;
//   5. sansation.ttf of the resource folder, checked whole, loads into font.
WindowStartup StartWindow(sf::RenderWindow& window, unsigned width, unsigned height, const std::string& title,
                          sf::Uint32 style, sf::Font& font);
