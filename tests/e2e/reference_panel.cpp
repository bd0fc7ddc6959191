// reference_panel FONT OUT.ppm ITEM...: draws panel controls with the widget
// kit on a white 800 x 600 canvas and writes it as a binary PPM, so a test can
// compare a region of a screenshot with the look of a known caption or value.
//
//   label  X Y SIZE TEXT          a black label with its top-left corner at (X, Y)
//   button LEFT TOP W H CAPTION   a button of the given box
//   fitted X Y H CAPTION          a button centred on (X, Y), its width fitted to the caption
//
// Needs a display: text is drawn through OpenGL.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Button.hpp"
#include "GlobalFont.hpp"
#include "TextObject.hpp"

namespace {

void DoNothing() {}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: reference_panel FONT OUT.ppm [label X Y SIZE TEXT | button LEFT TOP W H CAPTION | "
                 "fitted X Y H CAPTION]...\n");
    std::exit(2);
}

double Number(const char* text) { return std::atof(text); }

bool WritePpm(const sf::Image& image, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const sf::Vector2u size = image.getSize();
    std::fprintf(out, "P6\n%u %u\n255\n", size.x, size.y);
    const sf::Uint8* rgba = image.getPixelsPtr();
    for (std::size_t i = 0; i < static_cast<std::size_t>(size.x) * size.y; ++i) std::fwrite(rgba + 4 * i, 1, 3, out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Usage();
    if (!font.loadFromFile(argv[1])) {
        std::fprintf(stderr, "reference_panel: cannot load font %s\n", argv[1]);
        return 2;
    }
    sf::RenderTexture canvas;
    if (!canvas.create(800, 600)) return 2;
    canvas.clear(sf::Color::White);
    for (int i = 3; i < argc;) {
        const std::string kind = argv[i];
        if (kind == "label" && i + 4 < argc) {
            TextObject label("reference", argv[i + 4], Number(argv[i + 1]), Number(argv[i + 2]), Number(argv[i + 3]));
            canvas.draw(label.text);
            i += 5;
        } else if (kind == "button" && i + 5 < argc) {
            Button button(Number(argv[i + 1]), Number(argv[i + 2]), Number(argv[i + 3]), Number(argv[i + 4]),
                          DoNothing, argv[i + 5], "reference");
            button.Draw(canvas);
            i += 6;
        } else if (kind == "fitted" && i + 4 < argc) {
            Button button(Number(argv[i + 1]), Number(argv[i + 2]), Number(argv[i + 3]), DoNothing, argv[i + 4],
                          "reference");
            button.Draw(canvas);
            i += 5;
        } else {
            Usage();
        }
    }
    canvas.display();
    return WritePpm(canvas.getTexture().copyToImage(), argv[2]) ? 0 : 2;
}
