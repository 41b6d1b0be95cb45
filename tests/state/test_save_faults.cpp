// Storage that fails a write, a sync or a rename never costs the player progress: whatever step
// of the journal, the checkpoint or the good copies fails, and for however long, the store keeps
// serving the newest saves during the run, and once the failure clears everything the player saw
// reaches the disk, with nothing rolled back at the next start. A full disk is played for real on
// a small memory file system. A flipped byte in any value file is damage, and its good copy stays
// good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveDamageBits.h"
#include "state/SaveJournal.h"
#include "state/ValueCodec.h"

namespace fs = std::filesystem;
using namespace sg;
using savetest::FileText;
using savetest::FolderTexts;
using savetest::PlayedSave;

namespace {

int LinesContaining(std::string_view fragment) {
    int n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

class SaveFaultTest : public savetest::UpgradeSaveTest {
  protected:
    // Three upgrades while the storage may fail, then two more once it works again.
    static constexpr std::array<int, 5> kUpgraded = {5, 0, 5, 10, 3};
    static constexpr int kWhileFailing = 3;
    static constexpr int kChildFailed = 3;
    static constexpr int kChildDiffered = 4;
    // Upgrades come faster than the journal's checkpoints, so that a commit can fail while the
    // journal still holds earlier ones.
    static constexpr double kSettle = 0.3;

    // The city's own sums over a run of upgrades: every upgrade adds one building level, one
    // league point and 12 readiness, and takes one energy.
    static void ExpectSums(const State& before, const State& after, int upgrades) {
        auto levels = [](const State& s) {
            int sum = 0;
            for (const std::string& e : ValueCodec::SplitList(s.at("buildings_levels")))
                sum += ValueCodec::ParseInt(e).value_or(0);
            return sum;
        };
        auto number = [](const State& s, const char* name) {
            return ValueCodec::ParseInt(s.at(name)).value_or(-1);
        };
        EXPECT_EQ(levels(after) - levels(before), upgrades);
        EXPECT_EQ(number(after, "Scores") - number(before, "Scores"), upgrades);
        EXPECT_EQ(number(before, "energy") - number(after, "energy"), upgrades);
        EXPECT_EQ(number(after, "DefToday") - number(before, "DefToday"), 12 * upgrades);
    }

    // The states after each upgrade of a run without faults (0: before the first).
    std::vector<State> Reference() {
        std::vector<State> states;
        NewInstall();
        WritePlayed(true);
        const bool played = PlayUpgrades(
            kUpgraded, [&](int) { states.push_back(UpgradeState()); }, kSettle);
        Restart();
        EXPECT_TRUE(played);
        return states;
    }
};

// How the storage fails from some step of the upgrades on, and how the process ends.
struct FaultShape {
    const char* name;
    int failing;  // steps that fail in a row
    bool killed;  // the process ends without its exit's commit
};
// The test's listing shows the shape's name, not its bytes.
void PrintTo(const FaultShape& shape, std::ostream* os) {
    *os << shape.name;
}
constexpr int kUntilCleared = 100000;
const FaultShape kShapes[] = {
    {"OneStepFailsThenACleanExit", 1, false},
    {"OneStepFailsThenTheProcessIsKilled", 1, true},
    {"EveryStepFailsUntilClearedThenACleanExit", kUntilCleared, false},
    {"EveryStepFailsUntilClearedThenTheProcessIsKilled", kUntilCleared, true},
};

class SaveFaultShapeTest : public SaveFaultTest, public ::testing::WithParamInterface<FaultShape> {};

// For every n, the n-th write, rename or sync from the first upgrade on fails: once, or from
// there on until the last upgrades (a disk that stops taking writes). The game plays on; after
// each upgrade the store serves exactly what a run without faults serves. Then the storage works
// again, two more upgrades follow, and the process ends: cleanly, or killed with no chance to
// write anything at exit. At the next start every value stands where the run without faults
// left it, and no temporary file or journal record is left over.
TEST_P(SaveFaultShapeTest, AFailedStepOfTheStorageLosesNothingOnceItClears) {
    const FaultShape shape = GetParam();
    const std::vector<State> reference = Reference();
    ASSERT_EQ(reference.size(), kUpgraded.size() + 1);
    ExpectSums(reference.front(), reference.back(), static_cast<int>(kUpgraded.size()));
    const auto untouched = FolderTexts(folder_);

    bool reachedEnd = false;
    int runs = 0;
    for (int n = 1; !reachedEnd && n < 2000; ++n, ++runs) {
        SCOPED_TRACE("from step " + std::to_string(n));
        NewInstall();
        WritePlayed(true);
        std::cout.flush();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int start = 0;
            bool differed = false;
            bool stepReached = false;  // whether step n fell inside the failing upgrades
            bool played = PlayUpgrades(
                kUpgraded,
                [&](int k) {
                    if (k == 0) {
                        start = SaveFolder::OperationsForTest();
                        SaveFolder::SetFailAtOperationForTest(n, shape.failing);
                    }
                    if (k == kWhileFailing) {
                        stepReached = SaveFolder::OperationsForTest() - start >= n;
                        SaveFolder::SetFailAtOperationForTest(0);
                    }
                    const State now = UpgradeState();
                    if (now != reference[k]) {
                        std::cerr << "after upgrade " << k << " the store serves:" << Shown(now)
                                  << "\ninstead of:" << Shown(reference[k]) << "\n";
                        differed = true;
                    }
                },
                kSettle);
            if (played && !shape.killed) SaveAndLoad::Close();
            ::_exit(!played ? kChildFailed : differed ? kChildDiffered : stepReached ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
        const int code = WEXITSTATUS(status);
        ASSERT_NE(code, kChildFailed) << "the child could not play";
        EXPECT_NE(code, kChildDiffered) << "the store served other values during the run";
        reachedEnd = code == 1;

        // The next start: the store opens the folder (its replay and clean-up) and closes it.
        Restart();
        SaveJournal::EnsureOpen();
        Restart();
        const State now = FolderUpgradeState();
        EXPECT_EQ(now, reference.back()) << "after the next start the folder holds:" << Shown(now);
        const auto texts = FolderTexts(folder_);
        for (const auto& [name, text] : texts)
            if (std::find(kUpgradeValues.begin(), kUpgradeValues.end(), name) == kUpgradeValues.end()) {
                EXPECT_EQ(text, untouched.at(name)) << name;
            }
        EXPECT_EQ(savetest::TemporaryFiles(folder_), std::vector<std::string>{});
        std::ifstream journal(folder_ / SaveJournal::kJournalFile, std::ios::binary);
        EXPECT_EQ(journal.peek(), std::ifstream::traits_type::eof()) << "the journal is not empty";
        if (HasFailure()) return;  // one failing step is enough to read
    }
    EXPECT_TRUE(reachedEnd) << "the failures never ran past the upgrades";
    std::cout << "note: " << runs << " failing steps tried\n";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SaveFaultShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that refuses every write: the player is told once and one line says what cannot be
// saved, the frames after it neither retry nor log, and a back-off tries again without a save.
TEST_F(SaveFaultTest, AFolderThatRefusesWritesIsToldOnceAndTriedAgainOnABackOff) {
    WritePlayed(true);
    int told = 0;
    SaveJournal::SetFailureListener([&] { ++told; });
    ASSERT_TRUE(OpenCity());
    Run(1.5);
    Log::Clear();
    SaveFolder::SetWritesFailForTest(true);
    ASSERT_TRUE(Upgrade(5));
    const int operations = SaveFolder::OperationsForTest();
    Frames(120);  // two seconds: one retry on the back-off, none in the frames between
    const int retried = SaveFolder::OperationsForTest() - operations;
    EXPECT_GT(retried, 0);
    EXPECT_LT(retried, 40) << "the failed saves were tried in frame after frame";
    EXPECT_EQ(told, 1);
    EXPECT_EQ(LinesContaining("save: progress cannot be saved"), 1);
    EXPECT_LE(Log::Lines().size(), 12u) << "the failure filled the log";
    EXPECT_EQ(savetest::TemporaryFiles(folder_), std::vector<std::string>{});

    SaveFolder::SetWritesFailForTest(false);
    const State seen = UpgradeState();
    Run(40);  // no new save: the back-off alone brings the save home
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_EQ(LinesContaining("save: progress saved again"), 1);
    SaveJournal::SetFailureListener({});
    Restart();
    EXPECT_EQ(FolderUpgradeState(), seen);
}

// Memory file systems are mounted only by root, in a mount namespace of this test's own.
class FullDiskTest : public SaveFaultTest {
  protected:
    void SetUp() override {
        SaveFaultTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small memory file system needs root";
        if (::unshare(CLONE_NEWNS) != 0)
            GTEST_SKIP() << "no mount namespace of its own here: " << std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "mounts cannot be made private here: " << std::strerror(errno);
        if (::mount("sangar-full", folder_.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a memory file system here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        SaveFaultTest::TearDown();  // empties the folder before the mount goes
        if (!mounted_) return;
        ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove(folder_, ec);
    }
    // Fills what is left of the file system with one file.
    void FillDisk() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    fs::path Filler() const { return folder_ / "filler"; }
    bool mounted_ = false;
};

// The disk fills during 40 upgrades and space is freed before 10 more: after the next start all
// 50 upgrades are there.
TEST_F(FullDiskTest, UpgradesOnAFullDiskAreAllThereOnceSpaceIsFreed) {
    WritePlayed(true);
    SaveAndLoad::money = "100000000";  // enough for all of them
    SaveAndLoad::SaveMoney();
    ASSERT_TRUE(OpenCity());
    Run(1.5);
    const State before = UpgradeState();
    int told = 0;
    SaveJournal::SetFailureListener([&] { ++told; });

    FillDisk();
    for (int k = 0; k < 40; ++k) ASSERT_TRUE(Upgrade(k % 2 ? 0 : 5)) << "upgrade " << k;
    EXPECT_TRUE(SaveJournal::Failing()) << "the disk never filled";
    const State seenFull = UpgradeState();
    ExpectSums(before, seenFull, 40);
    fs::remove(Filler());
    for (int k = 0; k < 10; ++k) ASSERT_TRUE(Upgrade(k % 2 ? 10 : 3)) << "upgrade " << 40 + k;
    EXPECT_FALSE(SaveJournal::Failing());
    EXPECT_EQ(told, 1);
    const State seen = UpgradeState();
    SaveJournal::SetFailureListener({});

    Restart();
    const State after = FolderUpgradeState();
    EXPECT_EQ(after, seen);
    ExpectSums(before, after, 50);
}

// A byte of a value's text changes in its file while the game is closed, the file's size and
// time unchanged, as failing storage leaves it. Whether the change leaves UTF-8 behind or not,
// the next start finds it damaged, sets it aside and brings back the last good copy, which stays
// good; every other value stands.
TEST_F(SaveFaultTest, AFlippedByteInAnyValueFileIsDamageAndItsGoodCopyStays) {
    struct Flip {
        const char* label;
        unsigned char mask;
    };
    const Flip flips[] = {
        {"every bit of its first byte (\"2400\" becomes \"\\xCD400\")", 0xFF},
        {"the lowest bit of its last byte (\"2400\" becomes \"2401\")", 0x01},
    };
    for (const auto& e : SaveAndLoad::Entries()) {
        const std::string name(e.name);
        const std::string text = PlayedSave().at(name);
        for (const Flip& flip : flips) {
            SCOPED_TRACE(name + ": " + flip.label);
            NewInstall();
            WritePlayed(true);
            const fs::path path = folder_ / std::string(e.file);
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            const size_t textAt = EncodeRecord(text).size() - 1 - text.size();
            const size_t at = flip.mask == 0xFF ? textAt : textAt + text.size() - 1;
            {
                std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                file.seekg(static_cast<std::streamoff>(at));
                const char byte = static_cast<char>(file.get() ^ flip.mask);
                file.seekp(static_cast<std::streamoff>(at));
                file.put(byte);
            }
            const timespec times[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

            SaveAndLoad::LoadByName(name);
            EXPECT_EQ(*e.value, text);
            EXPECT_FALSE(SaveAndLoad::IsLost(name));
            Restart();
            EXPECT_EQ(FileText(folder_, e.file), text) << "not brought back";
            EXPECT_TRUE(fs::exists(folder_ / (std::string(e.file) + ".damaged")));
            // The good copy stayed good: damaged again, the value comes back again.
            std::ofstream(path, std::ios::binary) << "torn";
            SaveAndLoad::LoadByName(name);
            EXPECT_EQ(*e.value, text);
            const auto texts = FolderTexts(folder_);
            for (const auto& [other, otherText] : texts)
                if (other != name) {
                    EXPECT_EQ(otherText, PlayedSave().at(other)) << other;
                }
        }
    }
}

// The good-copies file in three unfit shapes. It is set aside, and the next start takes a good
// copy of every sound value file again, not only of the values that run happens to save: a value
// nobody touches that is damaged later still comes back.
TEST_F(SaveFaultTest, AnUnfitGoodCopiesFileIsSetAsideAndEveryValueGetsItsCopyAgain) {
    const fs::path good = folder_ / SaveJournal::kGoodCopiesFile;
    struct Case {
        const char* label;
        void (*spoil)(const fs::path&);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::remove(p), fs::create_directories(p / "inside"); }},
        {"damaged bytes", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "SGJ1 torn"; }},
        {"missing", [](const fs::path& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NewInstall();
        WritePlayed(true);
        c.spoil(good);
        Restart();
        PlayCityThenWord();  // saves some values, not all
        Restart();
        EXPECT_TRUE(fs::is_regular_file(good));
        for (const auto& e : SaveAndLoad::Entries()) {
            const std::string before = FileText(folder_, e.file);
            std::ofstream(folder_ / std::string(e.file), std::ios::binary) << "torn";
            SaveAndLoad::LoadByName(e.name);
            EXPECT_EQ(*e.value, before) << e.name << " has no good copy";
        }
    }
}

}  // namespace
