/*
 * Provides the single definition behind the header's extern declaration.
 */
#include "GlobalFont.hpp"

sf::Font font;
