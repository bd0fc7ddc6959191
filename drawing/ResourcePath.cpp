#include "drawing/ResourcePath.hpp"

#include <unistd.h>

#include <climits>

std::string ResourceDirectoryFor(const std::string& executablePath) {
    const std::string::size_type slash = executablePath.rfind('/');
    const std::string bin = slash == std::string::npos ? std::string() : executablePath.substr(0, slash);
    return bin + "/../share/tavir/";
}

std::string resourcePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // Never fall back on the current directory: a path that holds no files
    // makes loading fail, which the program reports by its exit status.
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return "/nonexistent/";
    return ResourceDirectoryFor(std::string(path, static_cast<std::size_t>(length)));
}
