#pragma once

#include <string>

namespace sf {
class RenderWindow;
}

// Saves the window's back buffer as a PNG file into `folder`, named by the
// replica's pass (watch-pass-NNNNNN.png, then -2, -3, ... when taken), under
// a temporary name first, checked and renamed; returns the file's path.
// Throws std::runtime_error when it cannot be written.
std::string SaveWindowPicture(sf::RenderWindow& window, const std::string& folder, long pass);
