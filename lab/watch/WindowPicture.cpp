/*
 * Copies the window's pixels into an image, picks a file name not yet in use, and gives the PNG
 * that name only after its temporary copy has passed the check, so a failed write leaves nothing
 * under the final name.
 */
#include "lab/watch/WindowPicture.hpp"

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include <SFML/Graphics.hpp>

#include "drawing/ResourceFiles.hpp"

namespace fs = std::filesystem;

std::string SaveWindowPicture(sf::RenderWindow& window, const std::string& folder, long pass) {
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y)) throw std::runtime_error("cannot capture the window");
    texture.update(window);
    const sf::Image image = texture.copyToImage();
    std::string path;
    for (int n = 0;; ++n) {
        std::ostringstream name;
        name << "watch-pass-" << std::setw(6) << std::setfill('0') << pass;
        // The second try is numbered 2: pass 12 gives watch-pass-000012.png, then
        // watch-pass-000012-2.png.
        if (n > 0) name << "-" << n + 1;
        name << ".png";
        path = (fs::path(folder) / name.str()).string();
        std::error_code ec;
        if (!fs::exists(path, ec)) break;
    }
    // SFML picks the format by the extension, which the temporary keeps.
    const std::string temporary = path + ".tmp.png";
    // Tested left to right, so only a saved and checked file is renamed; a nonzero result from
    // rename means failure.
    if (!image.saveToFile(temporary) || !PngFileIsWhole(temporary) || std::rename(temporary.c_str(), path.c_str())) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}
