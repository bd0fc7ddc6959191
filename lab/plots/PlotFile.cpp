#include "lab/plots/PlotFile.hpp"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "lab/disk/AtomicFile.hpp"
#include "lab/disk/WholeFile.hpp"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

[[noreturn]] void Refuse(const std::string& temporary, const std::string& path, const std::string& why) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write plot " + path + ": " + why);
}

// The IEND chunk every PNG ends with: length 0, type, and its CRC.
constexpr unsigned char pngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Cairo names an SVG's drawing after a counter of the surfaces the process
// has made ("surface437"), so the same plot drawn later in a run would differ
// in that name alone. It is rewritten to one fixed name: the same plot gives
// the same bytes whatever was drawn before it.
void FixSvgSurfaceName(std::string& text) {
    const std::string key = "<g id=\"surface";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return;
    std::size_t end = at + key.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    text.replace(at + key.size(), end - (at + key.size()), "1");
}

}  // namespace

std::string PngProblem(const std::string& file) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) return "cannot read it back";
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() < sizeof pngEnd || std::memcmp(bytes.data() + bytes.size() - sizeof pngEnd, pngEnd, sizeof pngEnd))
        return "the PNG is cut off (no IEND chunk at its end)";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return std::string("the PNG does not decode: ") + image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        const std::string message = image.message;
        png_image_free(&image);
        return "the PNG does not decode: " + message;
    }
    return "";
}

void CommitPlotFile(const std::string& temporary, const std::string& path) {
    if (EndsWith(path, ".svg")) {
        std::string text;
        if (!ReadWholeFile(temporary, text)) Refuse(temporary, path, "cannot read it back");
        std::size_t end = text.size();
        while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == ' ')) --end;
        if (!EndsWith(text.substr(0, end), "</svg>")) Refuse(temporary, path, "the SVG is cut off (no closing tag)");
        FixSvgSurfaceName(text);
        std::remove(temporary.c_str());
        WriteFileAtomically(path, text);
        return;
    }
    const std::string problem = PngProblem(temporary);
    if (!problem.empty()) Refuse(temporary, path, problem);
    CommitTemporary(temporary, path);
}
