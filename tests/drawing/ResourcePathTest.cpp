/*
 * Checks how the resource directory is derived from an executable's path, first as string work on
 * made-up paths, then for the running test program, where the result must lead to a real font
 * file.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "drawing/ResourcePath.hpp"

namespace {

// A tail longer than s is ruled out first; otherwise the unsigned subtraction would wrap and
// compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ResourceDirectoryFor, SitsBesideTheProgramsBinDirectory) {
    struct Case {
        const char* executable;
        const char* directory;
    };
    for (const Case c : {Case{"/opt/x/bin/chain_growth", "/opt/x/bin/../share/tavir/"},
                         Case{"/usr/local/bin/step_growth", "/usr/local/bin/../share/tavir/"},
                         Case{"/home/a b/build/bin/chain_growth", "/home/a b/build/bin/../share/tavir/"},
                         Case{"/chain_growth", "/../share/tavir/"}}) {
        EXPECT_EQ(ResourceDirectoryFor(c.executable), c.directory) << c.executable;
    }
}

// The test program lives in the build tree's bin/, like the programs, so it
// finds the same resources whatever the working directory.
TEST(ResourcePath, IsAbsoluteAndIndependentOfTheWorkingDirectory) {
    const std::string here = resourcePath();
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(here.front(), '/');
    EXPECT_TRUE(EndsWith(here, "/share/tavir/")) << here;

    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path("/");
    const std::string fromRoot = resourcePath();
    // Restored at once, since the working directory is shared by the whole process.
    std::filesystem::current_path(start);
    EXPECT_EQ(fromRoot, here);

    // Compares file identity, not spelling, so a ".." inside the path does no harm.
    EXPECT_TRUE(std::filesystem::equivalent(here + "sansation.ttf", TAVIR_TEST_FONT)) << here;
}

}  // namespace
