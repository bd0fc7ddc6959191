#pragma once

#include <string>

// Reads the whole of the file at `path` into `content`, byte for byte; false
// when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);
