// screen_probe: answers questions about screenshots in binary PPM form (the
// programs' 800 x 600 window, or larger), so the shell tests read what a user
// sees without many slow calls; fills and panned read the programs' view.
//
//   count  SHOT X0 Y0 X1 Y1 COLOUR     pixels of exactly COLOUR in [X0,X1) x [Y0,Y1)
//   differ SHOT_A SHOT_B X0 Y0 X1 Y1   pixels that differ between the two shots in the rectangle
//   fills  SHOT                        bead fills in the view, one "COLOUR N" line per colour
//   panned SHOT_A SHOT_B DX DY         pixels of B's view that differ from A's view moved by
//                                      (DX, DY) and wrapped, away from the view's edges
//
// COLOUR is one of white black red blue cyan green magenta yellow.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct NamedColour {
    const char* name;
    Rgb rgb;
};

// The colours the programs fill beads with.
const std::array<NamedColour, 8> kColours = {{{"white", {255, 255, 255}},
                                              {"black", {0, 0, 0}},
                                              {"red", {255, 0, 0}},
                                              {"blue", {0, 0, 255}},
                                              {"cyan", {0, 255, 255}},
                                              {"green", {0, 255, 0}},
                                              {"magenta", {255, 0, 255}},
                                              {"yellow", {255, 255, 0}}}};

// The view: right of the panel and its 2-pixel separator. Beads wrap in
// [ViewLeft, ViewRight) x [0, ViewBottom); the separator hides the first 2 columns.
constexpr int ViewLeft = 200;
constexpr int ViewRight = 800;
constexpr int ViewBottom = 600;
constexpr int ViewFirstVisible = 202;
// A bead is a disc of radius 9 inside a 2-pixel outline.
constexpr int BeadReach = 11;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "screen_probe: " << message << "\n";
    std::exit(2);
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> data;

    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {data[i], data[i + 1], data[i + 2]};
    }
};

// Reads a binary PPM (P6, maxval 255), skipping comment lines in the header.
Image ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot open " + path);
    auto token = [&in]() {
        std::string t;
        while (in >> t) {
            if (t[0] != '#') return t;
            std::string rest;
            std::getline(in, rest);
        }
        return t;
    };
    if (token() != "P6") Fail(path + " is not a binary PPM");
    Image image;
    image.width = std::stoi(token());
    image.height = std::stoi(token());
    if (token() != "255") Fail(path + " is not 8 bits per channel");
    in.get();  // the one whitespace byte after the header
    image.data.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    if (!in.read(reinterpret_cast<char*>(image.data.data()), static_cast<std::streamsize>(image.data.size())))
        Fail(path + " is truncated");
    if (image.width < ViewRight || image.height < ViewBottom) Fail(path + " is smaller than the window");
    return image;
}

Rgb ParseColour(const std::string& text) {
    for (const NamedColour& c : kColours)
        if (text == c.name) return c.rgb;
    Fail("unknown colour " + text);
}

int Int(const char* text) { return std::atoi(text); }

// The rectangle [x0, x1) x [y0, y1) of argv[first..first+3], checked against
// the screenshot: the programs' 800 x 600 window, or a larger one (the lab's
// live view).
struct Rect {
    int x0, y0, x1, y1;
};
Rect ParseRect(char** argv, int first, const Image& image) {
    const Rect r{Int(argv[first]), Int(argv[first + 1]), Int(argv[first + 2]), Int(argv[first + 3])};
    if (r.x0 < 0 || r.y0 < 0 || r.x1 > image.width || r.y1 > image.height || r.x0 > r.x1 || r.y0 > r.y1)
        Fail("rectangle outside the " + std::to_string(image.width) + " x " + std::to_string(image.height) +
             " screenshot");
    return r;
}

int Wrap(int value, int low, int span) { return low + ((value - low) % span + span) % span; }

// Counts 4-connected regions of pixels for which `member` holds, within the
// visible view whose size lies in [minSize, maxSize].
template <class Member>
int CountRegions(Member member, int minSize, int maxSize) {
    const int w = ViewRight - ViewFirstVisible;
    const int h = ViewBottom;
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> stack;
    int regions = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[y0 * w + x0] || !member(x0 + ViewFirstVisible, y0)) continue;
            int size = 0;
            stack.assign(1, y0 * w + x0);
            seen[y0 * w + x0] = 1;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                ++size;
                const int x = i % w, y = i / w;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h) continue;
                    const int j = ny[k] * w + nx[k];
                    if (seen[j] || !member(nx[k] + ViewFirstVisible, ny[k])) continue;
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
            if (size >= minSize && size <= maxSize) ++regions;
        }
    return regions;
}

// Bead fills per colour, as regions of one colour in the view. A fill is a
// disc of about 250 pixels inside its black outline, so:
//   red, blue, cyan, green, magenta, yellow  occur only as fills: every region counts
//   white   is also the background: regions of MinFillPixels to MaxFillPixels count
//           (the smallest part of a fill left visible at the view's edges is larger,
//           the pockets of background between touching outlines are smaller)
//   black   is also every outline: a black fill is found by its "cores", pixels whose
//           9 x 9 neighbourhood is all black, which 2-pixel outlines never hold
// A bead partly covered by a later one may count twice, a white one fully
// hemmed in by others may enclose a bit of background: counts are exact only
// for beads that do not overlap, as when freshly placed.
void Fills(const Image& image) {
    constexpr int MinFillPixels = 20;
    constexpr int MaxFillPixels = 320;
    constexpr int Any = ViewRight * ViewBottom;
    constexpr int CoreReach = 4;
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    auto blackCore = [&](int x, int y) {
        if (x - CoreReach < ViewFirstVisible || x + CoreReach >= ViewRight || y - CoreReach < 0 ||
            y + CoreReach >= ViewBottom)
            return false;
        for (int dy = -CoreReach; dy <= CoreReach; ++dy)
            for (int dx = -CoreReach; dx <= CoreReach; ++dx)
                if (image.At(x + dx, y + dy) != black) return false;
        return true;
    };
    for (const NamedColour& c : kColours) {
        int n;
        if (c.rgb == black)
            n = CountRegions(blackCore, 1, Any);
        else if (c.rgb == white)
            n = CountRegions([&](int x, int y) { return image.At(x, y) == white; }, MinFillPixels, MaxFillPixels);
        else
            n = CountRegions([&](int x, int y) { return image.At(x, y) == c.rgb; }, 1, Any);
        std::cout << c.name << " " << n << "\n";
    }
}

// Panning moves every bead by (dx, dy), wrapped in the view. Each bead is
// drawn once and clipped at the view's edges, so the comparison keeps to
// pixels whose own position and source position both lie more than a bead's
// reach from every edge; there the two pictures must agree.
long Panned(const Image& a, const Image& b, int dx, int dy) {
    const int margin = BeadReach + 1;
    auto inner = [&](int x, int y) {
        return x >= ViewFirstVisible + margin && x < ViewRight - margin && y >= margin && y < ViewBottom - margin;
    };
    long differing = 0;
    for (int y = 0; y < ViewBottom; ++y)
        for (int x = ViewFirstVisible; x < ViewRight; ++x) {
            const int sx = Wrap(x - dx, ViewLeft, ViewRight - ViewLeft);
            const int sy = Wrap(y - dy, 0, ViewBottom);
            if (!inner(x, y) || !inner(sx, sy)) continue;
            if (b.At(x, y) != a.At(sx, sy)) ++differing;
        }
    return differing;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "count" && argc == 8) {
        const Image image = ReadPpm(argv[2]);
        const Rect r = ParseRect(argv, 3, image);
        const Rgb colour = ParseColour(argv[7]);
        long n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) n += image.At(x, y) == colour;
        std::cout << n << "\n";
    } else if (command == "differ" && argc == 8) {
        const Image a = ReadPpm(argv[2]);
        const Image b = ReadPpm(argv[3]);
        ParseRect(argv, 4, b);
        const Rect r = ParseRect(argv, 4, a);
        long n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) n += a.At(x, y) != b.At(x, y);
        std::cout << n << "\n";
    } else if (command == "fills" && argc == 3) {
        Fills(ReadPpm(argv[2]));
    } else if (command == "panned" && argc == 6) {
        std::cout << Panned(ReadPpm(argv[2]), ReadPpm(argv[3]), Int(argv[4]), Int(argv[5])) << "\n";
    } else {
        Fail("usage: count|differ|fills|panned ... (see the top of screen_probe.cpp)");
    }
    return 0;
}
