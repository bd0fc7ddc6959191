#pragma once

#include <string>

// The plots' text is laid out by Cairo, which finds its faces through
// fontconfig. With the user's configuration the face depends on the machine,
// and with an empty one every label comes out as boxes without an error. The
// lab therefore draws every label in one font file it installs: a
// configuration that holds that file alone becomes the process's current
// one, so that every family name (PLplot asks for "sans") resolves to it.
// Fontconfig reads its configuration once per process, so this happens
// before anything draws text.

// Makes the configuration of `fontFile` current now; false when the file
// cannot be read as a font.
bool UsePlotFont(const std::string& fontFile);

// Chooses the font file without touching fontconfig yet: the first plot
// drawn makes it current (a run that draws no plot never loads it).
void ChoosePlotFont(const std::string& fontFile);
// Called with the PLplot lock held, before a plot is drawn: makes the chosen
// font current the first time; throws std::runtime_error naming the file
// when it cannot be loaded.
void ApplyChosenPlotFont();

// The font file of the lab's plots in a resource folder ending in "/".
std::string PlotFontIn(const std::string& resourceDir);
