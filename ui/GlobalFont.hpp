#pragma once

#include <SFML/Graphics/Font.hpp>

// The one font of every label and caption. Each program defines it with its
// other globals and loads it before the first control is built.
extern sf::Font font;
