#pragma once

#include <string>

// The directory of the program's resource files, ending in "/". Programs live
// in <prefix>/bin and their resources in <prefix>/share/tavir, both in the
// build tree and after installation; the current directory is never used.
std::string resourcePath();

// The resource directory for an executable at the given absolute path.
std::string ResourceDirectoryFor(const std::string& executablePath);
