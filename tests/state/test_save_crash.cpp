// What an interrupted run leaves in the save folder costs nothing that was committed: a journal
// with a torn or garbage tail replays its complete records and drops the rest, and a process that
// dies at any write, rename or sync of the city's building upgrades leaves every value of the
// upgrade at the state of one whole upgrade, never half of one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FixtureBits.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "platform/base/Log.h"
#include "platform/device/SaveFolder.h"
#include "platform/ui/Button.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveDamageBits.h"
#include "state/SaveJournal.h"

namespace fs = std::filesystem;
using namespace sg;
using savetest::FolderTexts;
using savetest::PlayedSave;

namespace {

// --- Journal records, written as the store writes them ---
//   "SGJ1"  u32 payload length  u32 CRC-32 of the payload  payload
//   payload: u32 entry count, then per entry u16 name length, name, u32 byte count, bytes
// All integers little-endian; the names are value files, the bytes their whole new contents.

std::uint32_t Crc32(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : data) {
        crc ^= ch;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One committed game step: the values it saved (by field name) with their new texts.
std::string JournalRecord(const std::vector<std::pair<std::string, std::string>>& saves) {
    std::string payload;
    PutLe(payload, static_cast<std::uint32_t>(saves.size()), 4);
    for (const auto& [name, text] : saves) {
        const std::string file(*SaveAndLoad::FileName(name));
        const std::string bytes = EncodeRecord(text);
        PutLe(payload, static_cast<std::uint32_t>(file.size()), 2);
        payload += file;
        PutLe(payload, static_cast<std::uint32_t>(bytes.size()), 4);
        payload += bytes;
    }
    std::string out = "SGJ1";
    PutLe(out, static_cast<std::uint32_t>(payload.size()), 4);
    PutLe(out, Crc32(payload), 4);
    return out + payload;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int LinesContaining(std::string_view fragment) {
    int n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

class SaveCrashTest : public savetest::UpgradeSaveTest {
  protected:
    // The buildings the player upgrades, one after the other: built ones the player can afford.
    static constexpr std::array<int, 3> kUpgraded = {5, 0, 5};
    static constexpr int kChildFailed = 3;  // a child that could not play, as opposed to died

    bool PlayUpgrades(const std::function<void(int)>& after) {
        return UpgradeSaveTest::PlayUpgrades(kUpgraded, after);
    }
};

// The journal a run that died leaves behind, in three shapes. At the next start its complete
// records are replayed in order, what follows the last of them is dropped with one log line, the
// rest of the save is as it was, and the journal is empty.
TEST_F(SaveCrashTest, AJournalsCompleteRecordsAreReplayedAndItsTornTailDropped) {
    const std::string first = JournalRecord({{"money", "1000001"}, {"gold", "400"}});
    const std::string second = JournalRecord({{"money", "1000002"}, {"Scores", "60"}});
    const std::string third = JournalRecord({{"glory", "999"}, {"level", "8"}});
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 131 + 17) % 256);
    std::string badSum = second;
    badSum[badSum.size() - 3] ^= 0x20;  // a byte of the payload: its checksum no longer matches

    struct Case {
        const char* label;
        std::string journal;
        size_t dropped;                            // bytes after the last complete record
        std::map<std::string, std::string> saved;  // what the replayed records saved, last wins
    };
    const Case cases[] = {
        {"two complete records and a torn third",
         first + second + third.substr(0, third.size() / 2),
         third.size() / 2,
         {{"money", "1000002"}, {"gold", "400"}, {"Scores", "60"}}},
        {"pure garbage", garbage, garbage.size(), {}},
        {"a record whose checksum fails, then a sound one",
         first + badSum + third,
         badSum.size() + third.size(),
         {{"money", "1000001"}, {"gold", "400"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NewInstall();
        WritePlayed(true);
        std::ofstream(folder_ / SaveJournal::kJournalFile, std::ios::binary | std::ios::trunc) << c.journal;
        Restart();
        Log::Clear();

        ASSERT_TRUE(OpenCity());  // the next start
        EXPECT_TRUE(restoredCity_);
        EXPECT_EQ(LinesContaining("torn or damaged tail"), 1);
        EXPECT_TRUE(Log::Contains("dropped " + std::to_string(c.dropped) + " bytes"));
        EXPECT_EQ(Log::Contains("save journal: replayed"), !c.saved.empty());
        EXPECT_EQ(ReadAll(folder_ / SaveJournal::kJournalFile), "") << "the journal is not empty";
        const auto texts = FolderTexts(folder_);
        for (const auto& [name, text] : texts) {
            const auto it = c.saved.find(name);
            EXPECT_EQ(text, it != c.saved.end() ? it->second : PlayedSave().at(name)) << name;
        }
        for (const auto& e : fs::directory_iterator(folder_))
            EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos) << e.path();

        // The replayed texts are the values' good copies from now on.
        Restart();
        for (const auto& [name, text] : c.saved) {
            std::ofstream(folder_ / std::string(*SaveAndLoad::FileName(name)), std::ios::binary) << "torn";
            SaveAndLoad::LoadByName(name);
            EXPECT_EQ(*SaveAndLoad::Find(name), text) << name;
        }
    }
}

// Good copies as an earlier release wrote them: one record of the value files' bytes, with no
// stamps. They still bring back a damaged value, and the next clean exit writes them anew with
// the stamps, keeping every copy.
TEST_F(SaveCrashTest, GoodCopiesOfAnEarlierReleaseStillBringADamagedValueBack) {
    WritePlayed(false);
    std::vector<std::pair<std::string, std::string>> copies;
    for (const auto& [name, text] : PlayedSave()) copies.emplace_back(name, text);
    std::ofstream(folder_ / SaveJournal::kGoodCopiesFile, std::ios::binary) << JournalRecord(copies);
    std::ofstream(folder_ / "zimo72money.mr7", std::ios::binary) << "torn";
    SaveAndLoad::LoadMoney();
    EXPECT_EQ(SaveAndLoad::money, PlayedSave().at("money"));
    Restart();
    for (const auto& e : SaveAndLoad::Entries()) {
        std::ofstream(folder_ / std::string(e.file), std::ios::binary) << "torn";
        SaveAndLoad::LoadByName(e.name);
        EXPECT_EQ(*e.value, PlayedSave().at(std::string(e.name))) << e.name;
    }
}

// A process that dies at the n-th write, rename or sync of three upgrades and the clean exit that
// follows, for every n until it no longer dies. At the next start every value an upgrade saves
// stands where one whole upgrade left it (0, 1, 2 or 3 of them, never fewer than a crash at an
// earlier step kept), the other values are untouched and no temporary file is left. The clock
// and the frames are fixed, so the four states are the same in every run; buildings_collects,
// the stamp of the last upgrade, is one of them too (every upgrade falls in the same minute).
TEST_F(SaveCrashTest, ACrashAtAnyStepOfAnUpgradeLeavesAWholeUpgrade) {
    // The four states, from a run without crashes.
    std::vector<State> reference;
    WritePlayed(true);
    ASSERT_TRUE(PlayUpgrades([&](int) { reference.push_back(UpgradeState()); }));
    Restart();
    ASSERT_EQ(reference.size(), 4u);
    for (size_t k = 1; k < reference.size(); ++k)
        ASSERT_NE(reference[k].at("buildings_levels"), reference[k - 1].at("buildings_levels"))
            << "upgrade " << k << " built nothing";
    EXPECT_EQ(UpgradeState(), reference.back());

    int lastState = 0;
    std::set<int> seen;  // the states crashes left
    bool completed = false;
    for (int n = 1; !completed && n < 1000; ++n) {
        SCOPED_TRACE("the process dies at step " + std::to_string(n));
        NewInstall();
        WritePlayed(true);
        std::cout.flush();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool played = PlayUpgrades([n](int k) {
                if (k == 0) SaveFolder::SetCrashAtOperationForTest(n);
            });
            if (played) SaveAndLoad::Close();
            ::_exit(played ? 0 : kChildFailed);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == 86) << "exit status " << code;
        completed = code == 0;

        // The next start, on what the process left.
        Restart();
        ASSERT_TRUE(OpenCity());
        EXPECT_TRUE(restoredCity_) << "the city opened as a new game";
        const State now = UpgradeState();
        int matched = -1;
        for (size_t k = 0; k < reference.size(); ++k)
            if (now == reference[k]) matched = static_cast<int>(k);
        if (matched < 0) {
            std::string shown;
            for (const auto& [name, text] : now) shown += "\n  " + name + " = " + text;
            ADD_FAILURE() << "the upgrade values match no whole upgrade:" << shown;
        } else {
            EXPECT_GE(matched, lastState) << "a crash at a later step lost an upgrade an earlier one kept";
            lastState = matched;
            seen.insert(matched);
        }
        if (completed) {
            EXPECT_EQ(matched, 3);
        }
        const auto texts = FolderTexts(folder_);
        for (const auto& [name, text] : texts)
            if (std::find(kUpgradeValues.begin(), kUpgradeValues.end(), name) == kUpgradeValues.end()) {
                EXPECT_EQ(text, PlayedSave().at(name)) << name;
            }
        EXPECT_EQ(savetest::TemporaryFiles(folder_), std::vector<std::string>{});
        EXPECT_EQ(ReadAll(folder_ / SaveJournal::kJournalFile), "");
        if (HasFailure()) return;  // one crash point is enough to read
    }
    EXPECT_TRUE(completed) << "the upgrades never ran to the end";
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << "some upgrade was never cut short";
}

}  // namespace
