#pragma once

#include <string>

// The end of a plot's write. PLplot's Cairo devices report no write errors:
// a full disk leaves a PNG of 0 bytes or without its last chunk, or an SVG cut
// off, and the stream still ends normally. So the file the device wrote under
// `temporary` is checked before it takes its final name:
//   PNG  decoded in full (libpng) and ending with its IEND chunk;
//   SVG  ending with its closing tag; its drawing's name is made fixed (see
//        PlotFile.cpp) and the text written again through WriteFileAtomically.
// Then it is flushed to the disk and renamed onto `path`. On any failure the
// temporary is removed and std::runtime_error names `path` and the reason.
void CommitPlotFile(const std::string& temporary, const std::string& path);

// Why the file at `file` is not a whole PNG, or an empty string when it is.
std::string PngProblem(const std::string& file);
