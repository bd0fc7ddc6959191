/*
 * Copies a file through its stream buffer into a string; a failed open leaves `content` as it was.
 */
#include "lab/disk/WholeFile.hpp"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string& path, std::string& content) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    content = text.str();
    return static_cast<bool>(file) || file.eof();
}
