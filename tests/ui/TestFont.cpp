#include "DrawingEnvironment.hpp"

// The widget kit expects the program to define its one font; these tests do
// not link the frame that defines it for the programs.
sf::Font font;
