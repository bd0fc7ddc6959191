// reference_panel FONT OUT.ppm ITEM...: draws panel controls on a white
// 1280 x 720 canvas (room for the programs' 800 x 600 window and the lab's
// live view) and writes it as a binary PPM, so a test can compare a region
// of a screenshot with the look of a known caption or value.
//
//   label  X Y SIZE TEXT          a black label with its top-left corner at (X, Y)
//   button LEFT TOP W H CAPTION   a button of the given box
//   fitted X Y H CAPTION          a button centred on (X, Y), its width fitted to the caption
//
// The controls are drawn here with SFML alone, from the panel's geometry, not
// with the programs' widget kit, so a fault in the kit shows as a difference:
//   label   text at (X, Y), character size SIZE (truncated), black
//   button  a blue W x H box at (LEFT, TOP); a white caption at character size
//           H - 2, its left at LEFT + (W - caption bounds width) / 2, its top at TOP
//   fitted  W is the caption's bounds width + 4 (in single precision), and the
//           box's top-left corner is (X - W / 2, Y - H / 2)
// Positions are narrowed to single precision as SFML takes them.
//
// Needs a display: text is drawn through OpenGL.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstdio>
#include <cstdlib>
#include <locale>
#include <string>

namespace {

sf::Font font;

sf::Text Caption(const std::string& text, double characterSize) {
    return sf::Text(sf::String(text, std::locale()), font, static_cast<unsigned int>(characterSize));
}

void DrawLabel(sf::RenderTarget& target, double x, double y, double size, const std::string& text) {
    sf::Text label = Caption(text, size);
    label.setFillColor(sf::Color::Black);
    label.setPosition(static_cast<float>(x), static_cast<float>(y));
    target.draw(label);
}

void DrawButton(sf::RenderTarget& target, double left, double top, double width, double height,
                const std::string& caption) {
    sf::RectangleShape box(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)));
    box.setFillColor(sf::Color::Blue);
    box.setPosition(static_cast<float>(left), static_cast<float>(top));
    target.draw(box);
    sf::Text text = Caption(caption, height - 2);
    text.setFillColor(sf::Color::White);
    const double boundsWidth = static_cast<double>(text.getLocalBounds().width);
    text.setPosition(static_cast<float>(left + (width - boundsWidth) / 2), static_cast<float>(top));
    target.draw(text);
}

double FittedWidth(const std::string& caption, double height) {
    return static_cast<double>(Caption(caption, height - 2).getLocalBounds().width + 4.0f);
}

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
    if (!canvas.create(1280, 720)) return 2;
    canvas.clear(sf::Color::White);
    for (int i = 3; i < argc;) {
        const std::string kind = argv[i];
        if (kind == "label" && i + 4 < argc) {
            DrawLabel(canvas, Number(argv[i + 1]), Number(argv[i + 2]), Number(argv[i + 3]), argv[i + 4]);
            i += 5;
        } else if (kind == "button" && i + 5 < argc) {
            DrawButton(canvas, Number(argv[i + 1]), Number(argv[i + 2]), Number(argv[i + 3]), Number(argv[i + 4]),
                       argv[i + 5]);
            i += 6;
        } else if (kind == "fitted" && i + 4 < argc) {
            const double x = Number(argv[i + 1]), y = Number(argv[i + 2]), height = Number(argv[i + 3]);
            const double width = FittedWidth(argv[i + 4], height);
            DrawButton(canvas, x - width / 2, y - height / 2, width, height, argv[i + 4]);
            i += 5;
        } else {
            Usage();
        }
    }
    canvas.display();
    return WritePpm(canvas.getTexture().copyToImage(), argv[2]) ? 0 : 2;
}
