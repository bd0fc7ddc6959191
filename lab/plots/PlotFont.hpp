#pragma once

#include <string>

// The plots' text is laid out by Cairo, which finds its faces through
// fontconfig. With the user's configuration the face depends on the machine,
// and with an empty one every label comes out as boxes without an error. The
// lab therefore draws every label in one font file it installs: this makes a
// configuration that holds that file alone the process's current one, so
// that every family name (PLplot asks for "sans") resolves to it.
//
// Call it before anything draws text (fontconfig is set up once per
// process); false when the file cannot be read as a font.
bool UsePlotFont(const std::string& fontFile);

// The font file of the lab's plots in a resource folder ending in "/".
std::string PlotFontIn(const std::string& resourceDir);
