#pragma once

#include <SFML/Graphics/Font.hpp>

// The one font of every label and caption, defined by the widget kit
// (GlobalFont.cpp), so any program or test that links ui has it.
//
// Consequences of there being one:
// - It is empty until someone loads it: load it (loadFromFile) before the
//   first label is made or a button fits its width to a caption, since both
//   measure text with it. The programs load it at start-up, before the panel
//   is built; a test that measures or draws text loads it in its set-up.
// - Every label and caption refers to it for as long as it exists, so it is
//   never reloaded while controls are alive, and there is no per-control font.
// - It is a global of static lifetime; a text measured during static
//   initialisation would see it empty.
extern sf::Font font;
