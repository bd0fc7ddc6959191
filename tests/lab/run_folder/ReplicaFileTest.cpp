// Replica files: exact round trips, and reading a setting's folder back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/disk/AtomicFile.hpp"
#include "lab/run_folder/ReplicaFile.hpp"
#include "tests/lab/support/ScratchFolder.hpp"
#include "tests/lab/support/TestModel.hpp"

namespace {

namespace fs = std::filesystem;

// Builds the same result for the same index on every call, so a test can write one copy and
// compare what it reads with another. Even indices are complete and odd ones are not, which brings
// both states into the tests.
ReplicaResult Awkward(int index) {
    ReplicaResult r;
    r.replica = index;
    r.complete = index % 2 == 0;
    r.passes = 1234567;
    // Values that a short decimal form would not give back, and NaN. The
    // first figure, the conversion, is a float as the models hold it, whose
    // shortest double form (0.10000000149011612) is not its own (0.1).
    r.samples = {{0, {static_cast<double>(0.1f), 1.0 / 3, std::numeric_limits<double>::quiet_NaN()}},
                 {10, {static_cast<double>(1e-30f), 2.0 / 3 * index, std::nextafter(1.0, 2.0)}},
                 {20, {std::numeric_limits<double>::quiet_NaN(), 1e-300, 0.1}}};
    r.finalCounts = {0, 5, 0, 7};
    r.snapshots = {Snapshot{0.5, 40, static_cast<double>(0.51f), {0, 1, 2}}};
    r.worldFingerprint = "0123456789abcdef";
    return r;
}

// Compares field by field instead of as a whole because the figures may hold NaN. A failed ASSERT
// leaves only this helper, not the test that called it.
void ExpectSame(const ReplicaResult& a, const ReplicaResult& b) {
    EXPECT_EQ(a.replica, b.replica);
    EXPECT_EQ(a.complete, b.complete);
    EXPECT_EQ(a.passes, b.passes);
    ASSERT_EQ(a.samples.size(), b.samples.size());
    for (size_t i = 0; i < a.samples.size(); ++i) {
        EXPECT_EQ(a.samples[i].pass, b.samples[i].pass);
        ASSERT_EQ(a.samples[i].figures.size(), b.samples[i].figures.size());
        for (size_t f = 0; f < a.samples[i].figures.size(); ++f) {
            const double x = a.samples[i].figures[f], y = b.samples[i].figures[f];
            // NaN is unequal to everything, itself included, so a plain comparison would fail on a
            // correct round trip.
            if (std::isnan(x))
                EXPECT_TRUE(std::isnan(y));
            else
                EXPECT_EQ(x, y);  // bit for bit
        }
    }
    EXPECT_EQ(a.finalCounts, b.finalCounts);
    ASSERT_EQ(a.snapshots.size(), b.snapshots.size());
    // Looks at the first snapshot only, so both results need at least one; Awkward gives exactly
    // one.
    EXPECT_EQ(a.snapshots[0].conversion, b.snapshots[0].conversion);
    EXPECT_EQ(a.snapshots[0].lengthCounts, b.snapshots[0].lengthCounts);
    EXPECT_EQ(a.worldFingerprint, b.worldFingerprint);
}

// With leading zeros the order of the names is the order of the numbers: unpadded, r11 would sort
// before r2.
TEST(ReplicaFile, NamesAreNumberedToFiveDigits) {
    EXPECT_EQ(ReplicaFileName(0), "replicas/r00000.json");
    EXPECT_EQ(ReplicaFileName(42), "replicas/r00042.json");
}

TEST(ReplicaFile, WrittenAndReadBackExactly) {
    ScratchFolder dir;
    const LabModel model = TwoFigureModel();
    const LabSettings settings;
    WriteReplicaFile(dir.Path(), model, settings, Awkward(3));
    ReplicaResult back;
    nlohmann::json identity;
    std::string error;
    // Nothing below means anything if the read failed, so the test stops here and shows the
    // reader's own error text.
    ASSERT_TRUE(ReadReplicaFile(dir.Path() + "/replicas/r00003.json", back, identity, error)) << error;
    ExpectSame(back, Awkward(3));
    EXPECT_EQ(identity, ReplicaIdentity(model, settings));
    // The floats in their own shortest form, the doubles in theirs.
    std::ifstream in(dir.Path() + "/replicas/r00003.json");
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The commas are part of the search: "0.1," does not match 0.10000000149011612, and "1e-30,"
    // does not match 1e-300. 1.0000000000000002 is the next double after 1 and the last figure of
    // its sample, so it is searched for without one.
    for (const char* written : {"0.1,", "1e-30,", "0.3333333333333333,", "1e-300,", "1.0000000000000002", "0.51,"})
        EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
    // These are the shortest double forms of 0.1f and 0.51f, which would appear if the floats were
    // written as plain doubles.
    for (const char* notWritten : {"0.10000000149011612", "0.5099999904632568"})
        EXPECT_EQ(text.find(notWritten), std::string::npos) << notWritten << " in\n" << text;
}

// The final world's fingerprint: kept as it was written, left out where
// there is none (a well-mixed replica), and refused unless it is 16
// lower-case hexadecimal digits.
class FingerprintCase {
public:
    std::string name;
    nlohmann::json value;  // null: the key is left out
    bool read;
    std::string expected;
};

// GoogleTest finds this overload through the type's namespace when it prints a parameter, so a
// failure shows the name of the case.
void PrintTo(const FingerprintCase& c, std::ostream* os) { *os << c.name; }

class ReplicaFingerprint : public testing::TestWithParam<FingerprintCase> {};

TEST_P(ReplicaFingerprint, IsReadOrRefused) {
    // Starts from a complete record and changes this one key, so a refusal can only come from the
    // fingerprint.
    nlohmann::json record = ReplicaToJson(Awkward(1));
    if (GetParam().value.is_null())
        record.erase("world_fingerprint");
    else
        record["world_fingerprint"] = GetParam().value;
    ReplicaResult back;
    std::string error;
    EXPECT_EQ(ReplicaFromJson(record, back, error), GetParam().read) << error;
    if (GetParam().read) {
        EXPECT_EQ(back.worldFingerprint, GetParam().expected);
    }
}

// Fifteen and seventeen digits stand on either side of the required length, and the last text
// differs from a valid one only in its final g. The number 12345 is refused for its type: the key
// must hold a string. GoogleTest needs each case name to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, ReplicaFingerprint,
    testing::Values(FingerprintCase{"SixteenDigits", "00ff00ff00ff00ff", true, "00ff00ff00ff00ff"},
                    FingerprintCase{"LeftOut", nullptr, true, ""},
                    FingerprintCase{"Fifteen", "00ff00ff00ff00f", false, ""},
                    FingerprintCase{"Seventeen", "00ff00ff00ff00ff0", false, ""},
                    FingerprintCase{"UpperCase", "00FF00FF00FF00FF", false, ""},
                    FingerprintCase{"NotHexadecimal", "00ff00ff00ff00fg", false, ""},
                    FingerprintCase{"ANumber", 12345, false, ""}),
    [](const testing::TestParamInfo<FingerprintCase>& caseInfo) { return caseInfo.param.name; });

TEST(ReplicaFile, AReplicaWithoutAWorldWritesNoFingerprint) {
    ReplicaResult r = Awkward(2);
    r.worldFingerprint.clear();
    EXPECT_FALSE(ReplicaToJson(r).contains("world_fingerprint"));
    EXPECT_EQ(ReplicaToJson(Awkward(2)).at("world_fingerprint"), "0123456789abcdef");
}

TEST(ReplicaFile, AFolderIsReadInReplicaOrderWithoutTemporaries) {
    ScratchFolder dir;
    const LabModel model = TwoFigureModel();
    const LabSettings settings;
    // Written out of order, so the ascending order expected below has to come from the reader and
    // not from the order of creation.
    for (int r : {11, 2, 7}) WriteReplicaFile(dir.Path(), model, settings, Awkward(r));
    // A writer stopped half way leaves its temporary, never a finished name.
    std::ofstream(TemporaryNameFor(dir.Path() + "/replicas/r00005.json")) << "{\"half";
    // Replica 5 exists only as a half-written temporary. Had the reader tried to parse it, the
    // call would have thrown, as it does for a broken file under a finished name.
    const auto results = ReadReplicaFiles(dir.Path(), ReplicaIdentity(model, settings));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].replica, 2);
    EXPECT_EQ(results[1].replica, 7);
    EXPECT_EQ(results[2].replica, 11);
    ExpectSame(results[1], Awkward(7));
}

TEST(ReplicaFile, FilesOfAnotherRunOrBrokenFilesAreRefused) {
    ScratchFolder dir;
    const LabModel model = TwoFigureModel();
    LabSettings settings;
    WriteReplicaFile(dir.Path(), model, settings, Awkward(0));
    LabSettings other = settings;
    TestSettingsOf(other).unbonding = 50;
    EXPECT_THROW(ReadReplicaFiles(dir.Path(), ReplicaIdentity(model, other)), std::runtime_error);
    // Back to the settings of the written file, so that the seed is the only difference this time.
    other = settings;
    other.seed = 2;
    EXPECT_THROW(ReadReplicaFiles(dir.Path(), ReplicaIdentity(model, other)), std::runtime_error);

    // The closing brace is missing, so this is not valid JSON. r00000.json beside it is still
    // intact and of this run, which shows that one broken file is enough to refuse the whole
    // folder.
    std::ofstream(dir.Path() + "/replicas/r00001.json") << "{\"format\": \"tavir-lab-replica-1\"";
    EXPECT_THROW(ReadReplicaFiles(dir.Path(), ReplicaIdentity(model, settings)), std::runtime_error);
}

// A replica file does not depend on how many replicas its run has: replica 3
// written by a run of 4 is replica 3 of the same settings run with 8 or 100,
// and of no run with other settings.
TEST(ReplicaFile, BelongsToEveryRunOfItsSettingsWhateverItsReplicaCount) {
    ScratchFolder dir;
    const LabModel model = TwoFigureModel();
    LabSettings written;
    written.replicas = 4;
    WriteReplicaFile(dir.Path(), model, written, Awkward(3));
    // The lambdas in the table capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(LabSettings&);
        ReplicaFileRead read;
    };
    const Case cases[] = {
        {"the same run", [](LabSettings&) {}, ReplicaFileRead::OfThisRun},
        {"more replicas", [](LabSettings& s) { s.replicas = 8; }, ReplicaFileRead::OfThisRun},
        {"many more replicas", [](LabSettings& s) { s.replicas = 100; }, ReplicaFileRead::OfThisRun},
        {"another seed", [](LabSettings& s) { s.seed = 2; }, ReplicaFileRead::OfOtherRun},
        {"more replicas and another seed", [](LabSettings& s) { s.replicas = 8; s.seed = 2; },
         ReplicaFileRead::OfOtherRun},
        {"another setting", [](LabSettings& s) { s.passes = 999; }, ReplicaFileRead::OfOtherRun},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy of the written settings; otherwise the seed changed by
        // one case would still count in the next.
        LabSettings settings = written;
        c.change(settings);
        ReplicaResult back;
        std::string error;
        // The outcome comes back as a value here, where ReadReplicaFiles throws for a file of
        // another run.
        EXPECT_EQ(ReadReplicaFileOfRun(dir.Path() + "/replicas/r00003.json", model, settings, back, error), c.read)
            << c.what << " " << error;
    }
    // The run's own identity, which its summary and run.json record, still
    // tells the replica counts apart.
    LabSettings more = written;
    more.replicas = 8;
    // The replica count is part of the run's identity but not of a replica's: 4 and 8 replicas
    // give two different run identities and one replica identity.
    EXPECT_NE(RunIdentity(model, written), RunIdentity(model, more));
    EXPECT_EQ(ReplicaIdentity(model, written), ReplicaIdentity(model, more));
}

TEST(AtomicFile, ReplacesWholeAndFailsWithTheName) {
    ScratchFolder dir;
    const std::string path = dir.Path() + "/data.csv";
    WriteFileAtomically(path, "first version, longer\n");
    // Shorter than the first text on purpose: writing over the old file without cutting it would
    // leave the end of the first version behind.
    WriteFileAtomically(path, "second\n");
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "second\n");
    // One entry in the folder means that no temporary file was left beside the finished one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    try {
        // The folder "missing" is never created, so the write has to fail, and its message must
        // name the path that was asked for.
        WriteFileAtomically(dir.Path() + "/missing/data.csv", "x");
        FAIL() << "no error for a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing/data.csv"), std::string::npos) << e.what();
    }
}

}  // namespace
