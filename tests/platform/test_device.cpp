/*
 * Checks the device services through their public static calls: saving files, the clock, random
 * numbers, settings, preferences, link opening and the reset between runs. The services keep
 * process-wide state, so tests that rely on defaults call ResetProcessState and then set up what
 * they need. Tests that touch the disk use a fixture that points SaveFolder at a temporary
 * directory, where Prefs keeps its file too. Failures show as return values and as Log lines, so
 * many checks compare the log's exact contents.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/Clock.h"
#include "platform/device/Network.h"
#include "platform/device/Prefs.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "platform/device/Screen.h"
#include "platform/device/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/Vibration.h"

namespace fs = std::filesystem;
using namespace sg;

namespace {

// Every test starts from a fresh process state with the save folder in a new temporary
// directory.
class DeviceTest : public ::testing::Test {
  protected:
    // The reset comes before SetPath because it also drops the save folder path; the other way
    // round the tests would write to the folder named by the settings. mkdtemp fills in the X
    // characters in place, so the template has to be a writable string.
    void SetUp() override {
        ResetProcessState();
        std::string pattern = (fs::temp_directory_path() / "sangar-device-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        SaveFolder::SetPath(dir.string());
    }
    // The owner gets full rights back first, since a folder without write permission would keep
    // its entries from being deleted. The error_code overloads make a failed clean-up neither
    // throw nor fail the test.
    void TearDown() override {
        ResetProcessState();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // Plants a file without going through SaveFolder. Binary mode and the string's own length keep
    // carriage returns and NUL bytes as given, and the unnamed stream closes at the end of the
    // statement.
    static void WriteRaw(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that can't be opened gives an empty string, which fails a comparison with non-empty
    // contents.
    static std::string ReadRaw(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::set<std::string> FilesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir;
};

// ---------------------------------------------------------------------------------------------
// SaveFolder

TEST_F(DeviceTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", "old contents"));
    // The second text is 3 bytes and the first 12, so writing over the old file in place without
    // truncating it would leave a tail for the raw read to show.
    ASSERT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", "new"));
    EXPECT_EQ(ReadRaw(dir / "v.mr7"), "new");
    EXPECT_EQ(SaveFolder::ReadFile("v.mr7"), "new");
    EXPECT_TRUE(SaveFolder::Exists("v.mr7"));
    EXPECT_EQ(FilesIn(dir), std::set<std::string>{"v.mr7"});
}

TEST_F(DeviceTest, AtomicWriteCreatesTheFolderWithParents) {
    SaveFolder::SetPath((dir / "a" / "b" / "c").string());
    // The length of 6 is given because the text starts with a NUL byte: built from the pointer
    // alone, the string would be empty.
    ASSERT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", std::string("\0\x01zero", 6)));
    EXPECT_EQ(ReadRaw(dir / "a" / "b" / "c" / "v.mr7"), std::string("\0\x01zero", 6));
}

TEST_F(DeviceTest, MissingFileIsNotAnErrorToAskAbout) {
    EXPECT_FALSE(SaveFolder::Exists("none.mr7"));
    EXPECT_EQ(SaveFolder::ReadFile("none.mr7"), std::nullopt);
    fs::create_directory(dir / "folder.mr7");
    EXPECT_FALSE(SaveFolder::Exists("folder.mr7"));
    EXPECT_TRUE(Log::Lines().empty());
}

// Each case makes the write fail at a different step; every failure must return false, log,
// leave whatever was at the target as it was and leave no temporary file behind.
TEST_F(DeviceTest, FailedWriteKeepsTheOldFileAndCleansUp) {
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> setUp;  // gets the case's folder
        const char* oldFile;                         // where the old bytes are, in that folder
        std::function<void()> tearDown;
    };
    const std::string oldBytes = "old";
    const std::vector<Case> cases = {
        {"folder cannot be created (a file is in the way)",
         [&](const fs::path& folder) {
             // A regular file stands where a parent directory is needed, so blocker/sub can't be
             // created.
             WriteRaw(folder / "blocker", oldBytes);
             SaveFolder::SetPath((folder / "blocker" / "sub").string());
         },
         "blocker", [] {}},
        {"write fails part way (file size limit)",
         [&](const fs::path& folder) {
             WriteRaw(folder / "v.mr7", oldBytes);
             SaveFolder::SetPath(folder.string());
             // Going past RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process. With
             // the signal ignored, the write call fails with an error that SaveFolder can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Lowers just the soft limit, which a process may raise again up to the hard one. At
             // 1000 bytes against the 5000 of newBytes, the failure comes part way through the
             // data.
             limit.rlim_cur = 1000;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "v.mr7",
         [] {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // The limit goes up before SIGXFSZ gets its default action back, so no write in
             // between can end the process.
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"rename fails (a folder holds the name)",
         [&](const fs::path& folder) {
             // A plain file can't be renamed over a directory, so the last step fails. The file
             // inside shows that the directory wasn't removed to make room.
             fs::create_directories(folder / "v.mr7");
             WriteRaw(folder / "v.mr7" / "inside", oldBytes);
             SaveFolder::SetPath(folder.string());
         },
         "v.mr7/inside", [] {}},
    };
    const std::string newBytes(5000, 'n');
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        const fs::path folder = dir / ("case" + std::to_string(i));
        fs::create_directory(folder);
        Log::Clear();
        cases[i].setUp(folder);
        const bool ok = SaveFolder::WriteFileAtomic("v.mr7", newBytes);
        // Runs before the checks because a failed ASSERT returns from the test, and the size limit
        // and signal setting would then stay in force for later tests.
        cases[i].tearDown();
        EXPECT_FALSE(ok);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find("v.mr7"), std::string::npos) << Log::Lines()[0];
        EXPECT_EQ(ReadRaw(folder / cases[i].oldFile), oldBytes);
        for (auto& name : FilesIn(folder)) EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
    }
}

TEST_F(DeviceTest, CrashBeforeRenameKeepsTheOldFileAndALaterWriteStillWorks) {
    WriteRaw(dir / "v.mr7", "old");
    // With this hook on, WriteFileAtomic stops once the temporary file is there and reports
    // failure. The target still has its old bytes, so nothing was written to it directly.
    SaveFolder::SetCrashBeforeRenameForTest(true);
    EXPECT_FALSE(SaveFolder::WriteFileAtomic("v.mr7", "new"));
    EXPECT_EQ(ReadRaw(dir / "v.mr7"), "old");
    EXPECT_EQ(FilesIn(dir).size(), 2u);  // the temporary file stays, as after a real crash

    // The next run counts temporary names from the start again, so its first choice is the
    // stale file's name; that must not stop it from saving.
    ResetProcessState();
    // The reset turned the hook off and also forgot the path, so the test folder has to be set
    // again.
    SaveFolder::SetPath(dir.string());
    ASSERT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", "new"));
    EXPECT_EQ(ReadRaw(dir / "v.mr7"), "new");
}

TEST_F(DeviceTest, PathFallsBackToTheSaveFolderSetting) {
    // An empty path counts as not set, so Path falls through to the save_folder setting.
    SaveFolder::SetPath("");
    Settings::Override("save_folder", (dir / "from-setting").string());
    EXPECT_EQ(SaveFolder::Path(), (dir / "from-setting").string());
    ASSERT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", "x"));
    EXPECT_TRUE(fs::exists(dir / "from-setting" / "v.mr7"));
    SaveFolder::SetPath(dir.string());
    EXPECT_EQ(SaveFolder::Path(), dir.string());
}

// ---------------------------------------------------------------------------------------------
// Clock

TEST(ClockTest, AdvanceRealRollsOverEveryCalendarField) {
    struct Case {
        const char* start;
        double seconds;
        const char* expected;
    };
    // The long steps cross several fields. From 2024-01-31, 29 days reach 02-29 and the 30th gives
    // 03-01; in 2023, 28 days reach 02-28 and two more give 03-02. From 2024-03-01, 365 days reach
    // 2025-03-01, so 366 end on 03-02. The 0.75 of a second doesn't show, because Format gives
    // whole seconds.
    const Case cases[] = {
        {"2023-03-04T10:20:58", 1, "2023-03-04T10:20:59"},
        {"2023-03-04T10:20:59", 1, "2023-03-04T10:21:00"},
        {"2023-03-04T10:59:59", 1, "2023-03-04T11:00:00"},
        {"2023-03-04T23:59:59", 1, "2023-03-05T00:00:00"},
        {"2023-04-30T23:59:59", 1, "2023-05-01T00:00:00"},
        {"2023-01-31T23:59:59", 1, "2023-02-01T00:00:00"},
        {"2023-12-31T23:59:59", 1, "2024-01-01T00:00:00"},
        {"2023-02-28T23:59:59", 1, "2023-03-01T00:00:00"},
        {"2024-02-28T23:59:59", 1, "2024-02-29T00:00:00"},
        {"2024-02-29T23:59:59", 1, "2024-03-01T00:00:00"},
        {"1900-02-28T23:59:59", 1, "1900-03-01T00:00:00"},  // century, not a leap year
        {"2000-02-28T23:59:59", 1, "2000-02-29T00:00:00"},  // 400th year, a leap year
        {"2024-01-31T12:00:00", 30 * 86400, "2024-03-01T12:00:00"},
        {"2023-01-31T12:00:00", 30 * 86400, "2023-03-02T12:00:00"},
        {"2024-03-01T00:00:00", 366 * 86400, "2025-03-02T00:00:00"},
        {"2023-06-15T08:30:00", 90 * 60 + 0.75, "2023-06-15T10:00:00"},
        {"1969-12-31T23:59:59", 1, "1970-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.seconds));
        ResetProcessState();
        Clock::Set(*Clock::Parse(c.start));
        Clock::AdvanceReal(c.seconds);
        EXPECT_EQ(Clock::Format(Clock::Now()), c.expected);
    }
}

// Clock keeps the part of a second that hasn't been used yet. 59 steps of 1/60 stay below one
// second and change nothing visible; the 60th completes it. Another 3600 steps are 60 seconds,
// giving 00:01:01, so rounding errors may not pile up into a lost second.
TEST(ClockTest, FrameFractionsAddUpToWholeSeconds) {
    ResetProcessState();
    Clock::Set(*Clock::Parse("2024-05-01T00:00:00"));
    for (int i = 0; i < 59; ++i) Clock::AdvanceReal(1.0 / 60);
    EXPECT_EQ(Clock::Format(Clock::Now()), "2024-05-01T00:00:00");
    Clock::AdvanceReal(1.0 / 60);
    EXPECT_EQ(Clock::Format(Clock::Now()), "2024-05-01T00:00:01");
    for (int i = 0; i < 60 * 60; ++i) Clock::AdvanceReal(1.0 / 60);
    EXPECT_EQ(Clock::Format(Clock::Now()), "2024-05-01T00:01:01");
    Clock::AdvanceReal(-5);  // ignored
    EXPECT_EQ(Clock::Format(Clock::Now()), "2024-05-01T00:01:01");

    // Ten steps of 0.1 add up to 0.9999999999999999 in doubles; that is still a second.
    Clock::Set(*Clock::Parse("2024-05-01T00:00:00"));
    for (int i = 0; i < 10; ++i) Clock::AdvanceReal(0.1);
    EXPECT_EQ(Clock::Format(Clock::Now()), "2024-05-01T00:00:01");
}

TEST(ClockTest, ParseAcceptsOnlyWellFormedTimesInRange) {
    struct Case {
        const char* text;
        const char* formatted;  // nullptr: rejected
    };
    // Digit counts are fixed and seconds are optional, defaulting to 00. The rejected rows cover
    // days missing from the month (1900 was no leap year, 2000 was), fields out of range, wrong
    // separators, characters after the end, a one-digit month and a plus sign, which a plain
    // number parser might let through.
    const Case cases[] = {
        {"2024-02-29T23:59", "2024-02-29T23:59:00"},
        {"2024-02-29T23:59:58", "2024-02-29T23:59:58"},
        {"2000-02-29T12:00", "2000-02-29T12:00:00"},
        {"0005-01-02T03:04:05", "0005-01-02T03:04:05"},
        {"9999-12-31T23:59:59", "9999-12-31T23:59:59"},
        {"2023-02-29T00:00", nullptr},
        {"1900-02-29T00:00", nullptr},
        {"2024-04-31T00:00", nullptr},
        {"2024-13-01T00:00", nullptr},
        {"2024-00-10T00:00", nullptr},
        {"2024-01-00T00:00", nullptr},
        {"0000-01-01T00:00", nullptr},
        {"2024-01-01T24:00", nullptr},
        {"2024-01-01T23:60", nullptr},
        {"2024-01-01T23:59:60", nullptr},
        {"2024-1-01T00:00", nullptr},
        {"2024-01-01 00:00", nullptr},
        {"2024-01-01T00:00:", nullptr},
        {"2024-01-01T00:00:0x", nullptr},
        {"2024-01-01T00:00Z", nullptr},
        {"2024-01-01T00-00", nullptr},
        {"+024-01-01T00:00", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = Clock::Parse(c.text);
        if (c.formatted) {
            ASSERT_TRUE(t.has_value());
            EXPECT_EQ(Clock::Format(*t), c.formatted);
        } else {
            EXPECT_FALSE(t.has_value());
        }
    }
}

TEST(ClockTest, InvalidInjectedTimeIsLoggedAndIgnored) {
    ResetProcessState();
    // 2023 has no 29 February. Set refuses the whole value, so the clock stays uninjected and Now
    // still gives a valid time.
    Clock::Set(DateTime{2023, 2, 29, 0, 0, 0});
    EXPECT_FALSE(Clock::IsInjected());
    EXPECT_TRUE(Log::Contains("clock: ignoring invalid time 2023-02-29T00:00:00"));
    EXPECT_TRUE(Clock::IsValid(Clock::Now()));
}

// ---------------------------------------------------------------------------------------------
// Random

TEST(RandomTest, IntIncludesBothEndsAndNothingOutside) {
    ResetProcessState();
    for (auto [lo, hi] : {std::pair{3, 6}, std::pair{6, 3}, std::pair{-2, 1}, std::pair{0, 1}}) {
        SCOPED_TRACE(std::to_string(lo) + ".." + std::to_string(hi));
        // Collects the distinct values: 3..6 must give 6 - 3 + 1 = 4 of them. With at most 4
        // possible values, 2000 draws leave practically no chance of missing one, so a lower count
        // means an end is excluded.
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Int(lo, hi);
            ASSERT_GE(v, std::min(lo, hi));
            ASSERT_LE(v, std::max(lo, hi));
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(std::abs(hi - lo) + 1));
    }
    EXPECT_EQ(Random::Int(5, 5), 5);
    // Any int is a valid result, so there is nothing to compare. The range holds 2^32 values, one
    // more than a 32-bit unsigned count can store.
    Random::Int(INT_MIN, INT_MAX);  // the whole range must not overflow
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    // Mixes the three kinds of draws from one shared generator, so a change in what one kind
    // consumes shifts the later numbers. Integers up to 1000 convert to float exactly.
    auto draw = [](std::uint32_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Int(0, 1000)));
            out.push_back(Random::Value());
            out.push_back(Random::Range(-5.0f, 5.0f));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    ResetProcessState();
    auto afterReset = draw(0);
    ResetProcessState();
    std::vector<float> unseeded;
    // Must make the same calls in the same order as draw, but can't use draw itself, which seeds
    // first.
    for (int i = 0; i < 20; ++i) {
        unseeded.push_back(static_cast<float>(Random::Int(0, 1000)));
        unseeded.push_back(Random::Value());
        unseeded.push_back(Random::Range(-5.0f, 5.0f));
    }
    EXPECT_EQ(unseeded, afterReset);  // the start value is seed 0
}

TEST(RandomTest, FloatsStayInTheirRange) {
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(2.0f, -1.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 2.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(DeviceTest, SettingsLayersDefaultThenFileThenOverrideWhateverTheOrder) {
    WriteRaw(dir / "game.cfg", "lang = en\nversion = 3\n");
    // The layers are kept apart instead of the last write winning: de must beat the file's en even
    // when the file is loaded after the flag.
    for (bool overrideFirst : {false, true}) {
        SCOPED_TRACE(overrideFirst ? "override applied first" : "file loaded first");
        ResetProcessState();
        if (overrideFirst) {
            ASSERT_TRUE(Settings::ApplyFlag("--lang=de"));
        }
        ASSERT_TRUE(Settings::LoadFile((dir / "game.cfg").string()));
        if (!overrideFirst) {
            ASSERT_TRUE(Settings::ApplyFlag("--lang=de"));
        }
        EXPECT_EQ(Settings::Get("lang"), "de");                     // override beats file
        EXPECT_EQ(Settings::GetInt("version"), 3);                  // file beats default
        EXPECT_EQ(Settings::Get("package_id"), "org.sangar.game");  // default
        EXPECT_EQ(Settings::GetInt("drone_scene_index"), 7);
    }
    ResetProcessState();
    EXPECT_EQ(Settings::Get("lang"), "fa");
    EXPECT_EQ(Settings::Get("version"), "1");
}

// Comments and blank lines are skipped but still counted, so the bad lines are reported as 4 and
// 5. They don't stop the load: keys after them are read and LoadFile returns true. An unknown key
// is logged once even if it is set twice.
TEST_F(DeviceTest, SettingsFileSkipsCommentsAndLogsBadLinesAndUnknownKeys) {
    const fs::path file = dir / "game.cfg";
    WriteRaw(file,
             "# a comment\n"
             "\n"
             "server_url = http://example.org:9000/#frag\r\n"
             "this line has no equals sign\n"
             " = no key\n"
             "mystery = 1\n"
             "mystery = 2\n"
             "  lang=en  \n");
    ASSERT_TRUE(Settings::LoadFile(file.string()));
    // A # starts a comment at the beginning of a line but is ordinary text inside a value; the
    // carriage return is dropped.
    EXPECT_EQ(Settings::Get("server_url"), "http://example.org:9000/#frag");
    EXPECT_EQ(Settings::Get("lang"), "en");
    EXPECT_EQ(Settings::Get("mystery"), "2");  // unknown keys are kept
    EXPECT_TRUE(Settings::Has("mystery"));
    const std::vector<std::string> expected = {
        "settings: " + file.string() + ":4: expected key = value",
        "settings: " + file.string() + ":5: expected key = value",
        "settings: unknown key mystery",
    };
    EXPECT_EQ(Log::Lines(), expected);

    Log::Clear();
    EXPECT_FALSE(Settings::LoadFile((dir / "missing.cfg").string()));
    EXPECT_TRUE(Log::Contains("settings: cannot read"));
}

TEST_F(DeviceTest, SettingsPathsThatAreNotTextAreRefusedAndChangeNothing) {
    fs::create_directory(dir / "folder.cfg");
    // The length 23 is 10 bytes for the first line, 11 for the second, the NUL and the newline.
    // Without it the string would end at the NUL and the file would be valid text.
    WriteRaw(dir / "nul.cfg", std::string("lang = en\nversion = 3\0\n", 23));
    WriteRaw(dir / "huge.cfg", "lang = en\n" + std::string(Settings::kMaxFileBytes, '#'));
    WriteRaw(dir / "binary.cfg", std::string("ELF\x02\x01\0\0\0", 8));
    struct Case {
        const char* file;
        const char* logged;
    };
    const Case cases[] = {
        {"folder.cfg", "folder.cfg: it is a folder"},  {"nul.cfg", "nul.cfg: not a text file"},
        {"binary.cfg", "binary.cfg: not a text file"}, {"huge.cfg", "huge.cfg: larger than 1048576 bytes"},
        {"missing.cfg", "settings: cannot read "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ResetProcessState();
        EXPECT_FALSE(Settings::LoadFile((dir / c.file).string()));
        EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Lines().empty() ? "" : Log::Lines().back());
        EXPECT_EQ(Log::Lines().size(), 1u);
        // nul.cfg and huge.cfg begin with a valid lang = en, so seeing fa shows that the file is
        // judged as a whole before a value is stored.
        EXPECT_EQ(Settings::Get("lang"), "fa");  // nothing of the refused file was applied
        EXPECT_EQ(Settings::Get("version"), "1");
    }

    // Just under the limit is still a settings file.
    ResetProcessState();
    // The 10 bytes of the first line plus kMaxFileBytes - 10 make exactly kMaxFileBytes, so the
    // limit itself is still accepted.
    WriteRaw(dir / "big.cfg", "lang = en\n" + std::string(Settings::kMaxFileBytes - 10, '#'));
    EXPECT_TRUE(Settings::LoadFile((dir / "big.cfg").string()));
    EXPECT_EQ(Settings::Get("lang"), "en");
}

TEST(SettingsTest, RangedNumbersOutsideTheirRangeFallBackWithALogLine) {
    struct Case {
        const char* text;  // nullptr: the key is not set
        int expected;
        const char* logged;  // nullptr: no log line
    };
    // Both ends of 7..63 are allowed and spaces around the number are ignored. A value outside
    // isn't moved to the nearest end: 64 gives the fallback 9, not 63. 99999999999 doesn't fit an
    // int, so it gets the message for text that isn't a number instead of the range message.
    const Case cases[] = {
        {"7", 7, nullptr},
        {"63", 63, nullptr},
        {" 20 ", 20, nullptr},
        {"6", 9, "settings: table_size = 6 is outside 7..63; using 9"},
        {"64", 9, "settings: table_size = 64 is outside 7..63; using 9"},
        {"-2147483648", 9, "settings: table_size = -2147483648 is outside 7..63; using 9"},
        {"99999999999", 9, "settings: table_size = 99999999999 is not a whole number; using 9"},
        {"seven", 9, "settings: table_size = seven is not a whole number; using 9"},
        {nullptr, 9, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(not set)");
        ResetProcessState();
        if (c.text) Settings::Override("table_size", c.text);
        EXPECT_EQ(Settings::GetIntInRange("table_size", 7, 63, 9), c.expected);
        if (c.logged) {
            EXPECT_EQ(Log::Lines(), std::vector<std::string>{c.logged});
        } else {
            EXPECT_TRUE(Log::Lines().empty());
        }
    }
}

TEST(SettingsTest, FlagsOfOtherShapesAreNotApplied) {
    ResetProcessState();
    struct Case {
        const char* arg;
        bool applied;
    };
    // A flag needs two dashes, a key and an equals sign; the value may be empty. The split is at
    // the first equals sign, so the one inside the server_url value survives.
    const Case cases[] = {{"--lang=en", true}, {"--server_url=http://h/?a=b", true},
                          {"--lang=", true},   {"--lang", false},
                          {"-lang=en", false}, {"lang=en", false},
                          {"--=en", false},    {"", false}};
    for (const auto& c : cases) EXPECT_EQ(Settings::ApplyFlag(c.arg), c.applied) << c.arg;
    EXPECT_EQ(Settings::Get("lang"), "");  // the last applied flag set it empty
    EXPECT_EQ(Settings::Get("server_url"), "http://h/?a=b");
}

TEST(SettingsTest, NumbersThatAreNotNumbersFallBackWithALogLine) {
    ResetProcessState();
    Settings::Override("drone_scene_index", "seven");
    // The caller's fallback is used for a bad value, not the built-in default of 7.
    EXPECT_EQ(Settings::GetInt("drone_scene_index", -1), -1);
    EXPECT_TRUE(Log::Contains("drone_scene_index"));
    EXPECT_EQ(Settings::GetInt("no_such_key", 4), 4);
    Settings::Override("scale", "1.5");
    EXPECT_FLOAT_EQ(Settings::GetFloat("scale"), 1.5f);
}

TEST(SettingsTest, SaveFolderDefaultFollowsTheEnvironment) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // The reset comes after setenv so that a default worked out from the earlier environment isn't
    // what gets read.
    ResetProcessState();
    EXPECT_EQ(Settings::Get("save_folder"), "/data/xdg/sangar");
    // An empty variable counts as unset, so the default falls back to a folder under HOME, which
    // must be set for the next check.
    setenv("XDG_DATA_HOME", "", 1);
    ResetProcessState();
    EXPECT_EQ(Settings::Get("save_folder"), std::string(std::getenv("HOME")) + "/.local/share/sangar");
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    ResetProcessState();
}

// ---------------------------------------------------------------------------------------------
// Prefs

TEST_F(DeviceTest, PrefsRoundTripThroughTheFile) {
    // Tab and newline separate fields and lines in the prefs file and the backslash starts an
    // escape, so this value comes back whole only if saving and loading escape these characters
    // alike.
    const std::string tricky = "tab\there\nnew line \\ back\\slash \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    Prefs::SetInt("sound", 1);
    Prefs::SetInt("min", INT_MIN);
    // 0.1 has no exact binary form and the check below uses exact equality, so the saved text
    // needs enough digits to give back the same float.
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("name", tricky);
    Prefs::SetString("key with\tspaces", "");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    ASSERT_TRUE(Prefs::Save());

    // Forgets the values in memory, so what follows comes from the file. The path must be set
    // again before the first Prefs call, which loads it.
    ResetProcessState();
    SaveFolder::SetPath(dir.string());
    EXPECT_EQ(Prefs::GetInt("sound"), 1);
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("name"), tricky);
    EXPECT_TRUE(Prefs::HasKey("key with\tspaces"));
    EXPECT_EQ(Prefs::GetString("key with\tspaces", "default"), "");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // A getter of another type gives its default.
    EXPECT_EQ(Prefs::GetInt("name", 9), 9);
    EXPECT_EQ(Prefs::GetString("sound", "d"), "d");
    EXPECT_TRUE(Log::Lines().empty());
}

// The file is read on first use; a write that comes first must neither lose the other saved
// keys nor be overwritten by the file's older value.
TEST_F(DeviceTest, PrefsWrittenBeforeTheFirstReadMergeWithTheFile) {
    // The file ends up with a = 1 and c = 7, then a fresh process writes a = 3 first. Loading the
    // file at that write gives 1 and 7, then 3 and 7. Loading it later would bring back a = 1; not
    // loading it would save a file without c.
    Prefs::SetInt("a", 1);
    Prefs::SetInt("c", 7);
    ASSERT_TRUE(Prefs::Save());
    ResetProcessState();
    SaveFolder::SetPath(dir.string());
    Prefs::SetInt("a", 3);  // first use after the reset is a write
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    ASSERT_TRUE(Prefs::Save());
    ResetProcessState();
    SaveFolder::SetPath(dir.string());
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_EQ(Prefs::GetInt("c"), 7);
}

TEST_F(DeviceTest, PrefsSkipBrokenLinesAndKeepTheRest) {
    WriteRaw(dir / "prefs.txt",
             "int\tgood\t5\n"
             "int\tbad\tfive\n"
             "bool\tnope\t1\n"
             "string\tbroken\\q\tx\n"
             "no tabs at all\n"
             "float\tf\t2.5\r\n"
             "string\ts\tlast");
    EXPECT_EQ(Prefs::GetInt("good"), 5);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(Prefs::GetString("s"), "last");
    EXPECT_FALSE(Prefs::HasKey("bad"));
    const std::vector<std::string> expected = {
        "prefs: prefs.txt:2: unreadable line skipped",
        "prefs: prefs.txt:3: unreadable line skipped",
        "prefs: prefs.txt:4: unreadable line skipped",
        "prefs: prefs.txt:5: unreadable line skipped",
    };
    EXPECT_EQ(Log::Lines(), expected);
}

// ---------------------------------------------------------------------------------------------
// Small services and the process reset

TEST(UrlOpenerTest, DefaultHandlerLogsAndACustomOneReplacesIt) {
    ResetProcessState();
    UrlOpener::Open("https://example.org/a");
    EXPECT_TRUE(Log::Contains("open url: https://example.org/a"));
    std::vector<std::string> handled;
    // The handler refers to a local vector, so it has to be removed before the test ends;
    // SetHandler(nullptr) below does that and brings the logging default back.
    UrlOpener::SetHandler([&](const std::string& url) { handled.push_back(url); });
    Log::Clear();
    UrlOpener::Open("https://example.org/b");
    EXPECT_EQ(handled, std::vector<std::string>{"https://example.org/b"});
    EXPECT_TRUE(Log::Lines().empty());
    UrlOpener::SetHandler(nullptr);
    UrlOpener::Open("https://example.org/c");
    EXPECT_TRUE(Log::Contains("open url: https://example.org/c"));
    EXPECT_EQ(UrlOpener::Opened(), (std::vector<std::string>{"https://example.org/a", "https://example.org/b",
                                                             "https://example.org/c"}));
}

TEST_F(DeviceTest, ResetProcessStateRestoresEveryDeviceService) {
    // The numbers that follow seed 0 are the reference for the generator's start state. Over a
    // range of 2^20, five equal draws can't be put down to chance.
    std::vector<int> seedZero;
    Random::Seed(0);
    for (int i = 0; i < 5; ++i) seedZero.push_back(Random::Int(0, 1 << 20));

    SaveFolder::SetCrashBeforeRenameForTest(true);
    Clock::Set(*Clock::Parse("2020-01-01T00:00"));
    Random::Seed(99);
    Vibration::Vibrate();
    Vibration::Vibrate();
    Screen::SetSize(640, 480);
    Screen::SetOrientation(Screen::Orientation::Portrait);
    bool handlerCalled = false;
    UrlOpener::SetHandler([&](const std::string&) { handlerCalled = true; });
    UrlOpener::Open("https://example.org/");
    Network::SetReachable(false);
    Settings::Override("lang", "en");
    Prefs::SetInt("unsaved", 1);

    ResetProcessState();

    EXPECT_EQ(SaveFolder::Path(), Settings::Get("save_folder"));
    // Path is checked before this, because setting it would hide what the reset did. The write and
    // the Prefs check come after it; they would otherwise use the default save folder.
    SaveFolder::SetPath(dir.string());
    EXPECT_TRUE(SaveFolder::WriteFileAtomic("v.mr7", "x"));  // crash hook off
    EXPECT_FALSE(Clock::IsInjected());
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) draws.push_back(Random::Int(0, 1 << 20));
    EXPECT_EQ(draws, seedZero);
    EXPECT_EQ(Vibration::Count(), 0);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Orientation(), Screen::Orientation::Landscape);
    EXPECT_TRUE(UrlOpener::Opened().empty());
    // The Open before the reset already set this flag.
    handlerCalled = false;
    UrlOpener::Open("https://example.org/");
    EXPECT_FALSE(handlerCalled);
    EXPECT_TRUE(Network::IsReachable());
    EXPECT_EQ(Settings::Get("lang"), "fa");
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
}

}  // namespace
