// Whole-file checks of the resources, on the real files and on small
// hand-made ones cut at the places that matter.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/ResourceFiles.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

// A path that cannot be opened throws nothing here: the stream iterator equals the end at once and
// the result is empty.
Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes its own copy, so the caller's bytes stay intact for the next case. `n` must not exceed the
// size, since the unsigned subtraction would wrap round.
Bytes CutBy(Bytes bytes, std::size_t n) {
    bytes.resize(bytes.size() - n);
    return bytes;
}

Bytes Joined(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// An empty IEND chunk, as every PNG file ends.
const Bytes closingChunk = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// Fills from the last byte back, taking the lowest eight bits each time: value 1 with width 2 at 4
// leaves 0 in byte 4 and 1 in byte 5.
void PutBigEndian(Bytes& bytes, std::size_t at, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value >>= 8) bytes[at + i] = static_cast<unsigned char>(value);
}

// A font header with one table of 8 bytes at the given offset, the file
// holding `size` bytes in all.
Bytes OneTableFont(unsigned offset, std::size_t size) {
    // Needs at least 28 bytes, a 12-byte header and one 16-byte table record; fields not set below
    // stay zero.
    Bytes bytes(size, 0);
    PutBigEndian(bytes, 0, 0x00010000, 4);
    PutBigEndian(bytes, 4, 1, 2);
    // The record starts at 12, with its offset field 8 bytes in and its length 12 bytes in.
    PutBigEndian(bytes, 12 + 8, offset, 4);
    PutBigEndian(bytes, 12 + 12, 8, 4);
    return bytes;
}

class WholeFileCase {
public:
    const char* name;
    bool font;  // otherwise an image
    Bytes bytes;
    bool whole;
};

std::vector<WholeFileCase> Cases() {
    const Bytes icon = Read(TAVIR_RESOURCE_DIR "/icon.png");
    const Bytes font = Read(TAVIR_RESOURCE_DIR "/sansation.ttf");
    // Cutting 12 bytes removes exactly the closing chunk: length, type and check value, four bytes
    // each. A font cut to 40 bytes ends 12 bytes into its second table record. The hand-made fonts
    // straddle the limit: 32 + 8 = 40 just fits, 33 + 8 = 41 is one byte over.
    return {
        {"RealIcon", false, icon, true},
        {"IconWithoutLastByte", false, CutBy(icon, 1), false},
        {"IconWithoutClosingChunk", false, CutBy(icon, 12), false},
        {"IconWithBytesAfterClosingChunk", false, Joined(icon, {'m', 'o', 'r', 'e', 0, 1, 2}), true},
        {"IconWithClosingChunkTwice", false, Joined(icon, closingChunk), true},
        {"IconWithBadClosingCheck", false, Joined(CutBy(icon, 1), {0}), false},
        {"IconCutInsideImageDataThenClosingChunk", false,
         Joined(Bytes(icon.begin(), icon.begin() + static_cast<std::ptrdiff_t>(icon.size() / 2)), closingChunk), false},
        {"TextEndingInClosingChunk", false,
         Joined({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, closingChunk), false},
        {"EmptyImage", false, {}, false},
        {"RealFont", true, font, true},
        {"FontWithoutLastByte", true, CutBy(font, 1), false},
        {"FontCutInsideTableDirectory", true, Bytes(font.begin(), font.begin() + 40), false},
        {"EmptyFont", true, {}, false},
        {"TableEndsAtFileEnd", true, OneTableFont(32, 40), true},
        {"TableRunsPastFileEnd", true, OneTableFont(33, 40), false},
    };
}

class WholeFile : public ::testing::TestWithParam<WholeFileCase> {};

TEST_P(WholeFile, IsRecognised) {
    const WholeFileCase& c = GetParam();
    // The case name keeps the files of tests run side by side apart.
    const std::string path = ::testing::TempDir() + "tavir_whole_file_" + c.name;
    {
        // The inner scope closes the stream, so all bytes are flushed before the check opens the
        // file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    // EXPECT rather than ASSERT, so a failure still reaches the removal below.
    EXPECT_EQ(c.font ? FontFileIsWhole(path) : PngFileIsWhole(path), c.whole);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, WholeFile, ::testing::ValuesIn(Cases()), CaseName());

TEST(WholeFileMissing, NeitherCheckPassesWithoutAFile) {
    EXPECT_FALSE(PngFileIsWhole("/nonexistent/icon.png"));
    EXPECT_FALSE(FontFileIsWhole("/nonexistent/sansation.ttf"));
}

}  // namespace
