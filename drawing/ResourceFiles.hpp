#pragma once

#include <string>

// Checks that a resource file is whole before it is loaded. A file cut short
// near its end can still load: the image decoder stops before a PNG's closing
// chunk, and the font engine reads a font's tables only when it needs them.
//
//   file            whole when
//   PNG image       its chunks lead to a complete IEND chunk (bytes after
//                   it are not part of the image, and do not matter)
//   TrueType font   every table of its table directory lies within the file
bool PngFileIsWhole(const std::string& path);
bool FontFileIsWhole(const std::string& path);
