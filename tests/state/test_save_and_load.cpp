/*
 * Checks the game's saved values against real files in a temporary folder: their names and bytes,
 * access by name, and what becomes of missing, damaged, interrupted or unwritable saves. A typical
 * test sets a static field of SaveAndLoad, saves it, looks at the raw file, then relaunches and
 * loads. The relaunch clears the fields but keeps the folder, so what a later load gives must have
 * come from disk. Because the fields are shared by the whole process, the fixture resets them
 * before and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/device/SaveFolder.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"

namespace fs = std::filesystem;

namespace {

// A fresh process whose save folder is a new temporary directory.
class SaveAndLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sg::ResetProcessState();
        std::string pattern = (fs::temp_directory_path() / "sangar-save-XXXXXX").string();
        // mkdtemp writes the folder's real name into pattern, which is why dir is taken from it
        // only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sg::SaveFolder::SetPath(dir.string());
    }
    void TearDown() override {
        sg::ResetProcessState();
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }
    // Like the next launch of the game: every value absent, same save folder.
    void Relaunch() {
        sg::ResetProcessState();
        sg::SaveFolder::SetPath(dir.string());
    }
    // Writes past the store, so the store has no record of these bytes. An existing file is
    // replaced.
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, so a match with non-empty bytes also proves that
    // the file is there.
    std::string ReadRaw(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The value files of the folder (the store's own journal and good copies left out).
    std::set<std::string> Files() {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // Anything else in the folder is listed, so a leftover temporary or set-aside file
            // makes a comparison fail.
            if (name != SaveJournal::kJournalFile && name != SaveJournal::kGoodCopiesFile) names.insert(name);
        }
        return names;
    }

    fs::path dir;
};

// Written out by hand, not generated from the store's table: these names are what players'
// existing saves are called.
struct Saved {
    const char* name;
    const char* file;
    void (*save)();
    void (*load)();
    // Points at the static field itself, so a test sets and clears the real value through it. No
    // value and an empty text are different states.
    std::optional<std::string>* value;
};
// The field and the functions are given separately because their capitals differ: exp goes with
// SaveExp and LoadExp.
#define ROW(field, op, file) \
    { #field, file, &SaveAndLoad::Save##op, &SaveAndLoad::Load##op, &SaveAndLoad::field }
// The order counts, since the by-name test compares it with Names() index by index. The uneven
// prefixes and capitals belong to the file names: ArchiveNumber is under zimo71, the daily prizes
// are under zimo79 and the rest under zimo72.
const Saved kSaved[] = {
    ROW(exp, Exp, "zimo72exp.mr7"),
    ROW(level, Level, "zimo72level.mr7"),
    ROW(gold, Gold, "zimo72gold.mr7"),
    ROW(money, Money, "zimo72money.mr7"),
    ROW(videoNumber, VideoNumber, "zimo72videoNumber.mr7"),
    ROW(wordGameLevel, WordGameLevel, "zimo72WordGameLevel.mr7"),
    ROW(tunnelGameLevel, TunnelGameLevel, "zimo72tunnelGameLevel.mr7"),
    ROW(energy, Energy, "zimo72Energy.mr7"),
    ROW(glory, Glory, "zimo72Glory.mr7"),
    ROW(AttLevel, AttLevel, "zimo72AttLevel.mr7"),
    ROW(allBuildingTimer, AllBuildingTimer, "zimo72allBuildingTimer.mr7"),
    ROW(event_task_timer, Event_task_timer, "zimo72event_task_timer.mr7"),
    ROW(event_task_lastIdSuccess, Event_task_lastIdSuccess, "zimo72Event_task_lastIdSuccess.mr7"),
    ROW(event_task_lastVideoNumber, Event_task_lastVideoNumber, "zimo72event_task_lastVideoNumber.mr7"),
    ROW(event_defence_timer, Event_defence_timer, "zimo72Event_defence_timer.mr7"),
    ROW(energy_timer, Energy_timer, "zimo72Energy_timer.mr7"),
    ROW(buildings_levels, Buildings_levels, "zimo72Buildings_levels.mr7"),
    ROW(buildings_states, Buildings_states, "zimo72buildings_states.mr7"),
    ROW(buildings_collects, Buildings_collects, "zimo72buildings_collects.mr7"),
    ROW(LevelLast, LevelLast, "zimo72LevelLast.mr7"),
    ROW(HelperState, HelperState, "zimo72HelperState.mr7"),
    ROW(UserName, UserName, "zimo72UserName.mr7"),
    ROW(LastGpState, LastGpState, "zimo72LastGpState.mr7"),
    ROW(CreateLine, CreateLine, "zimo72CreateLine.mr7"),
    ROW(Scores, Scores, "zimo72Scores.mr7"),
    ROW(DefToday, DefToday, "zimo72DefToday.mr7"),
    ROW(DefToolNumber, DefToolNumber, "zimo72DefToolNumber.mr7"),
    ROW(ArchiveNumber, ArchiveNumber, "zimo71ArchiveNumber.mr7"),
    ROW(DailyRewNumber, DailyRewNumber, "zimo79DailyRewNumber.mr7"),
    ROW(DailyRewTimer, DailyRewTimer, "zimo79DailyRewTimer.mr7"),
};
#undef ROW

TEST_F(SaveAndLoadTest, EveryValueRoundTripsThroughItsOwnFile) {
    std::set<std::string> expectedFiles;
    // Each value gets a text with its own name in it, so two values that share or swap files are
    // noticed.
    for (const auto& s : kSaved) {
        *s.value = std::string("value of ") + s.name + " \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
        s.save();
        expectedFiles.insert(s.file);
    }
    EXPECT_EQ(Files(), expectedFiles);
    // Has to come before the relaunch, which clears the values compared here.
    for (const auto& s : kSaved) EXPECT_EQ(ReadRaw(s.file), EncodeRecord(**s.value)) << s.file;

    Relaunch();
    for (const auto& s : kSaved) {
        SCOPED_TRACE(s.name);
        // Without this, a relaunch that left the value in memory would let the check after the
        // load pass on its own.
        ASSERT_FALSE(s.value->has_value());
        s.load();
        EXPECT_EQ(*s.value, std::string("value of ") + s.name + " \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    }
    EXPECT_TRUE(sg::Log::Lines().empty());
}

TEST_F(SaveAndLoadTest, ByNameAccessMatchesTheTable) {
    // Fatal on a mismatch, because the loop uses kSaved's indexes on Names().
    ASSERT_EQ(SaveAndLoad::Names().size(), std::size(kSaved));
    for (size_t i = 0; i < std::size(kSaved); ++i) {
        const auto& s = kSaved[i];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(SaveAndLoad::Names()[i], s.name);
        EXPECT_EQ(SaveAndLoad::Find(s.name), s.value);
        EXPECT_EQ(SaveAndLoad::FileName(s.name), s.file);

        *s.value = std::to_string(i);
        EXPECT_TRUE(SaveAndLoad::SaveByName(s.name));
        // Cleared so that the text found after LoadByName can only come from the file.
        s.value->reset();
        EXPECT_TRUE(SaveAndLoad::LoadByName(s.name));
        EXPECT_EQ(*s.value, std::to_string(i));
    }
    // Names are matched with their capitals: the value is called "money".
    EXPECT_EQ(SaveAndLoad::Find("Money"), nullptr);
    EXPECT_EQ(SaveAndLoad::FileName("nothing"), std::nullopt);
    EXPECT_FALSE(SaveAndLoad::SaveByName("nothing"));
    EXPECT_FALSE(SaveAndLoad::LoadByName(""));
}

TEST_F(SaveAndLoadTest, ResetMakesEveryValueAbsent) {
    // Fills every value first, so one that the reset forgets still shows as present.
    for (const auto& s : kSaved) *s.value = "x";
    sg::ResetProcessState();
    for (const auto& s : kSaved) EXPECT_FALSE(s.value->has_value()) << s.name;
}

// A missing file changes neither a value that is set nor one that is absent, and it is not logged
// as damage.
TEST_F(SaveAndLoadTest, LoadingAMissingFileLeavesTheValueAlone) {
    SaveAndLoad::money = "5";
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, "5");
    SaveAndLoad::LoadGold();
    EXPECT_EQ(SaveAndLoad::gold, std::nullopt);
    EXPECT_TRUE(sg::Log::Lines().empty());
}

TEST_F(SaveAndLoadTest, EmptyTextStaysEmptyNotAbsent) {
    SaveAndLoad::UserName = "";
    SaveAndLoad::SaveUserName();
    // 22 header bytes, a zero length and the end marker: an empty text is still a full record,
    // unlike an empty file, which counts as damaged.
    EXPECT_EQ(ReadRaw("zimo72UserName.mr7").size(), 24u);
    Relaunch();
    SaveAndLoad::LoadUserName();
    ASSERT_TRUE(SaveAndLoad::UserName.has_value());
    EXPECT_EQ(*SaveAndLoad::UserName, "");
}

TEST_F(SaveAndLoadTest, SavingAnAbsentValueWritesNothing) {
    // Nothing has set gold in this fresh process. Writing an empty record instead would turn
    // "absent" into a value at the next load.
    SaveAndLoad::SaveGold();
    EXPECT_TRUE(Files().empty());

    SaveAndLoad::gold = "10";
    SaveAndLoad::SaveGold();
    Relaunch();
    SaveAndLoad::SaveGold();  // absent: the earlier save stays
    SaveAndLoad::LoadGold();
    EXPECT_EQ(SaveAndLoad::gold, "10");
}

// A save is in the journal before its file is replaced: a crash between the two loses
// nothing, because the next start replays the journal onto the file.
TEST_F(SaveAndLoadTest, SaveInterruptedBeforeTheRenameIsReplayedAtTheNextStart) {
    SaveAndLoad::money = "100";
    SaveAndLoad::SaveMoney();
    SaveAndLoad::money = "200";
    // From here a save stops short of replacing the file, so the 200 gets no further than the
    // journal.
    sg::SaveFolder::SetCrashBeforeRenameForTest(true);
    SaveAndLoad::SaveMoney();
    EXPECT_EQ(SaveAndLoad::money, "200");
    EXPECT_EQ(ReadRaw("zimo72money.mr7"), EncodeRecord("100"));  // the file is late, not wrong

    Relaunch();  // also clears the crash hook
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, "200");
    EXPECT_TRUE(sg::Log::Contains("save journal: replayed"));
    // The interrupted save never replaced the file, so the 200 in it was put there by the replay.
    EXPECT_EQ(ReadRaw("zimo72money.mr7"), EncodeRecord("200"));
}

// Every way a value file can be unfit: set aside under a name that says so, never read as the
// value, never saved over blindly; the value in memory stays and counts as lost, not absent.
TEST_F(SaveAndLoadTest, DamagedFilesAreSetAsideAndTheValueIsLost) {
    const std::string valid = EncodeRecord("100");
    struct Case {
        const char* label;
        std::string bytes;
    };
    // The truncated case loses its last digit and the end marker. The huge length keeps the valid
    // 22-byte header but promises INT32_MAX bytes and brings one. The oversized case is a valid
    // record with enough added to pass the size limit by 27 bytes.
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "hello, this is not a save"},
        {"plain text", "100"},
        {"truncated", valid.substr(0, valid.size() - 2)},
        {"trailing bytes", valid + "\n"},
        {"wrong header", "\x01" + valid.substr(1)},
        {"huge length", valid.substr(0, 22) + "\xFF\xFF\xFF\xFF\x07" + "1"},
        {"oversized", valid + std::string(SaveJournal::kMaxValueFileBytes, 'x')},
    };
    for (const auto& c : cases) {
        for (bool startAbsent : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (startAbsent ? ", absent before" : ", \"5\" before"));
            Relaunch();
            std::error_code ec;
            // The previous round ended by saving 7. Its journal and good copies have to go as
            // well, or that value could be restored in place of the damaged file.
            for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path(), ec);
            WriteRaw("zimo72money.mr7", c.bytes);
            // Set after the relaunch, which would have cleared it.
            if (!startAbsent) SaveAndLoad::money = "5";
            // Leaves only the lines of the coming load for the check below.
            sg::Log::Clear();
            SaveAndLoad::LoadMoney();
            EXPECT_EQ(SaveAndLoad::money, startAbsent ? std::nullopt : std::optional<std::string>("5"));
            EXPECT_TRUE(SaveAndLoad::IsLost("money"));
            EXPECT_TRUE(
                sg::Log::Contains("save: zimo72money.mr7 is damaged; set aside as zimo72money.mr7.damaged"));
            EXPECT_EQ(ReadRaw("zimo72money.mr7.damaged"), c.bytes);  // kept for inspection
            // The file was moved and not copied, so the next load finds no file under the value's
            // own name.
            EXPECT_FALSE(fs::exists(dir / "zimo72money.mr7"));

            // Still lost at the next start, until the game saves the value again.
            Relaunch();
            SaveAndLoad::LoadMoney();
            // The damaged file is already out of the way here, so the loss has to be remembered
            // across the restart and not found again from the bytes.
            EXPECT_TRUE(SaveAndLoad::IsLost("money"));
            SaveAndLoad::money = "7";
            SaveAndLoad::SaveMoney();
            EXPECT_FALSE(SaveAndLoad::IsLost("money"));
        }
    }
}

TEST_F(SaveAndLoadTest, SaveThatCannotWriteIsLoggedAndKeepsMemory) {
    // A plain file stands where a parent folder is needed, so the save folder cannot be created.
    // This holds for root too, whom missing write permission would not stop.
    std::ofstream(dir / "blocker") << "x";
    sg::SaveFolder::SetPath((dir / "blocker" / "saves").string());
    SaveAndLoad::money = "7";
    SaveAndLoad::SaveMoney();
    EXPECT_EQ(SaveAndLoad::money, "7");
    EXPECT_TRUE(sg::Log::Contains("zimo72money.mr7"));
}

}  // namespace
