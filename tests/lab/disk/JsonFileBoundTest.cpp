// A record file parsed with a bound on its lists, read only as far as it is
// parsed: the values of small files by hand, and a list too long refused
// while the file is still being written, which a reader of the whole file
// could not do.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "lab/disk/JsonText.hpp"
#include "tests/lab/support/ScratchFolder.hpp"

namespace {

struct BoundedFileCase {
    const char* name;
    const char* text;  // nullptr: no file at all
    std::size_t longestArray;
    bool readable, tooLong, discarded;
};

class BoundedJsonFile : public testing::TestWithParam<BoundedFileCase> {};

TEST_P(BoundedJsonFile, IsReadAsFarAsItsBoundAllows) {
    const BoundedFileCase& c = GetParam();
    ScratchFolder folder;
    const std::string path = folder.Path() + "/record.json";
    if (c.text) std::ofstream(path) << c.text;
    bool tooLong = true, readable = false;
    const nlohmann::json value = ParseJsonFile(path, c.longestArray, tooLong, readable);
    EXPECT_EQ(readable, c.readable);
    EXPECT_EQ(tooLong, c.tooLong);
    EXPECT_EQ(value.is_discarded(), c.discarded);
    if (!c.discarded) {
        EXPECT_EQ(value, nlohmann::json::parse(c.text));
    }
}

// Counted by hand: [1, 2, 3] holds 3 values, {"a": [[1, 2], [3]]} a list of
// 2 lists, the first of 2 values; an object's members are not values of a
// list.
INSTANTIATE_TEST_SUITE_P(
    Files, BoundedJsonFile,
    testing::Values(BoundedFileCase{"ListAtItsBound", "[1, 2, 3]", 3, true, false, false},
                    BoundedFileCase{"ListOneOver", "[1, 2, 3]", 2, true, true, true},
                    BoundedFileCase{"NestedListsWithin", R"({"a": [[1, 2], [3]]})", 2, true, false, false},
                    BoundedFileCase{"InnerListOver", R"({"a": [[1, 2, 3], [3]]})", 2, true, true, true},
                    BoundedFileCase{"ManyMembersAreNoList", R"({"a": 1, "b": 2, "c": 3})", 1, true, false, false},
                    BoundedFileCase{"LongListThenBrokenText", "[0, 0, 0, 0 {{{", 2, true, true, true},
                    BoundedFileCase{"NotJson", "{\"half", 10, true, false, true},
                    BoundedFileCase{"Missing", nullptr, 10, false, false, true}),
    [](const testing::TestParamInfo<BoundedFileCase>& param) { return param.param.name; });

// A list longer than the bound is refused once its values pass the bound,
// while the rest of the file has not been written: the writer, a pipe, holds
// the end back until the reader has answered (or for 30 s, after which a
// reader that waited for the end fails).
TEST(BoundedJsonFileRead, StopsAtATooLongListBeforeTheRestIsWritten) {
    ScratchFolder folder;
    const std::string path = folder.Path() + "/record.json";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // The end written after the reader has closed its end is refused, not
    // fatal.
    const auto previousPipeAction = signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> answered{false}, answeredBeforeTheEnd{false};
    std::thread writer([&] {
        const int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0) return;
        std::string start = "{\"counts\": [0";
        for (int i = 0; i < 1000; ++i) start += ", 0";
        if (write(fd, start.data(), start.size()) != static_cast<ssize_t>(start.size())) std::abort();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answered.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        answeredBeforeTheEnd = answered.load();
        const std::string end = "]}";
        if (write(fd, end.data(), end.size()) < 0) {}  // the reader may have closed its end
        close(fd);
    });
    bool tooLong = false, readable = false;
    const nlohmann::json value = ParseJsonFile(path, 100, tooLong, readable);
    answered = true;
    writer.join();
    signal(SIGPIPE, previousPipeAction);
    EXPECT_TRUE(readable);
    EXPECT_TRUE(tooLong);
    EXPECT_TRUE(value.is_discarded());
    EXPECT_TRUE(answeredBeforeTheEnd.load()) << "the reader waited for the end of the file";
}

}  // namespace
