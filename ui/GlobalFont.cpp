/*
 * Defines the shared font object, which starts out empty.
 */
#include "ui/GlobalFont.hpp"

sf::Font font;
