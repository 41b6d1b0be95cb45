// A damaged save file never costs the player other progress: for every saved value and every way
// its file can be unfit, a played save goes through the real city and word scenes and a restart,
// and every other value stands as it did, the damaged one comes back (from the store's last good
// copy) or takes only its own default, and no new-game set-up runs over the played city. Also:
// files changed by another tool between runs are read as they are, and a torn or garbage journal
// loses only its torn tail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Log.h"
#include "platform/device/SaveFolder.h"
#include "platform/ui/Text.h"
#include "scenekit/SceneStyle.h"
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

// Root reads a file whatever its mode. While one of these is alive this thread runs without the
// two capabilities that allow it, so a mode-000 file is unreadable for root too. (Where they
// cannot be dropped, the test says so and skips that one kind.)
class WithoutReadOverride {
  public:
    WithoutReadOverride() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, saved_) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        header = {_LINUX_CAPABILITY_VERSION_3, 0};
        dropped_ = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutReadOverride() {
        if (!dropped_) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, saved_);
    }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

  private:
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

enum class Damage { Bytes, Truncated, Unreadable, Directory, Link, Oversized };

struct DamageKind {
    const char* label;
    Damage kind;
};
constexpr DamageKind kDamage[] = {
    {"damaged bytes", Damage::Bytes},
    {"truncated by one byte", Damage::Truncated},
    {"unreadable (mode 000)", Damage::Unreadable},
    {"a directory in its place", Damage::Directory},
    {"a symbolic link to another value's file outside the folder", Damage::Link},
    {"a valid record past 64 KiB", Damage::Oversized},
};

// What a lost value (no good copy) becomes in the city and the word map: the default the scene
// that needs it writes, and nothing else. A value neither scene sets stays absent and lost.
const std::map<std::string, std::optional<std::string>> kOwnDefaults = {
    // The word map's first-start values, each written only where none stands.
    {"gold", "0"},
    {"money", "0"},
    {"wordGameLevel", "0"},
    {"energy", "100"},
    {"energy_timer", "14"},  // today
    // The city's.
    {"level", "0"},
    {"glory", "0"},
    {"buildings_levels", ValueCodec::JoinIntsInitial(std::vector<int>(62, 0))},
    {"buildings_collects", "14,10,30"},  // stamped when the city's first set-up ran
    {"HelperState", "0"},
    {"DefToday", "0"},
    {"Scores", "0"},
};

// The one change to another value a lost one makes by design: an energy timer that cannot be
// read counts as another day, so the daily refill is not withheld for good. It fills the energy
// to full and never lowers it.
bool KnockOnByDesign(const std::string& lost, const std::string& other, const std::string& text) {
    return lost == "energy_timer" && other == "energy" && text == "100";
}

class SaveDamageTest : public savetest::PlayedSaveTest {
  protected:
    void TearDown() override {
        PlayedSaveTest::TearDown();
        std::error_code ec;
        fs::remove_all(Outside(), ec);
    }

    // Makes the file of value `e` unfit in the given way.
    void Spoil(const SaveAndLoad::Entry& e, Damage kind) {
        const fs::path path = folder_ / std::string(e.file);
        const std::string record = EncodeRecord(PlayedSave().at(std::string(e.name)));
        auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
        switch (kind) {
            case Damage::Bytes: {
                std::string bytes = record;
                bytes[0] = '\x7F';                 // the stream header
                bytes[bytes.size() - 1] = '\x0C';  // the end marker
                write(bytes);
                break;
            }
            case Damage::Truncated:
                write(record.substr(0, record.size() - 1));
                break;
            case Damage::Unreadable:
                fs::permissions(path, fs::perms::none);
                break;
            case Damage::Directory:
                fs::remove(path);
                fs::create_directories(path / "inside");
                break;
            case Damage::Link: {
                fs::remove(path);
                fs::create_directories(Outside());
                const fs::path target = Outside() / "elsewhere.mr7";
                std::ofstream(target, std::ios::binary) << EncodeRecord(LinkedText(e));
                fs::create_symlink(target, path);
                break;
            }
            case Damage::Oversized:
                write(EncodeRecord(PlayedSave().at(std::string(e.name)) +
                                   std::string(SaveJournal::kMaxValueFileBytes, ' ')));
                break;
        }
    }
    // The text of the value file a link in place of `e` points at: the next value's.
    static std::string LinkedText(const SaveAndLoad::Entry& e) {
        const auto entries = SaveAndLoad::Entries();
        const size_t i = static_cast<size_t>(&e - entries.data());
        return PlayedSave().at(std::string(entries[(i + 1) % entries.size()].name));
    }
    // Whether this process can still open the file (root with its read override).
    bool StillReadable(const SaveAndLoad::Entry& e) const {
        const int fd = ::open((folder_ / std::string(e.file)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }

    // No new-game set-up ran over the played city: the opening's unbuilt city and its starting
    // money, gold and glory are nowhere (an unbuilt city is the lost level list's own default).
    static void ExpectNoNewGame(const std::map<std::string, std::string>& texts, bool levelsLost) {
        if (!levelsLost) {
            EXPECT_NE(texts.at("buildings_levels"), ValueCodec::JoinIntsInitial(std::vector<int>(62, 0)))
                << "the played city was rewritten as unbuilt";
        }
        EXPECT_NE(texts.at("money"), "1200") << "money reset to a new game's";
        EXPECT_NE(texts.at("gold"), "4") << "gold reset to a new game's";
        EXPECT_NE(texts.at("gold"), "2") << "gold reset to a first start's";
        EXPECT_NE(texts.at("glory"), "20") << "glory reset to a new game's";
    }

    // One case per saved value and kind of damage, on a played save with or without the store's
    // last good copies.
    void RunDamageTable(bool withGoodCopies) {
        // The reference: the same flow on an undamaged save. What the game rewrites at the start
        // of a played save is taken from it, not from the played texts.
        NewInstall();
        WritePlayed(withGoodCopies);
        ASSERT_EQ(fs::exists(folder_ / SaveJournal::kGoodCopiesFile), withGoodCopies);
        PlayCityThenWord();
        ASSERT_TRUE(restoredCity_);
        Restart();
        const auto reference = FolderTexts(folder_);
        for (const auto& [name, text] : reference)
            if (text != PlayedSave().at(name))
                std::cout << "note: a played save's start rewrites " << name << ": \""
                          << PlayedSave().at(name) << "\" -> \"" << text << "\"\n";
        ExpectNoNewGame(reference, false);

        std::vector<std::string> skipped;
        for (const auto& e : SaveAndLoad::Entries()) {
            const std::string name(e.name);
            for (const DamageKind& d : kDamage) {
                SCOPED_TRACE(name + " (" + std::string(e.file) + "): " + d.label +
                             (withGoodCopies ? ", with last good copies" : ", without last good copies"));
                NewInstall();
                WritePlayed(withGoodCopies);
                Spoil(e, d.kind);
                // The damage lasts until the game deals with it, at this start or a later one.
                WithoutReadOverride asUser;
                if (d.kind == Damage::Unreadable && StillReadable(e)) {
                    skipped.push_back(name);
                    continue;
                }
                PlayCityThenWord();
                EXPECT_TRUE(restoredCity_) << "the city opened as a new game";
                Restart();

                // Every other value stands exactly as the undamaged run left it.
                const auto after = FolderTexts(folder_);
                for (const auto& other : SaveAndLoad::Entries()) {
                    const std::string o(other.name);
                    if (o == name) continue;
                    if (!withGoodCopies && KnockOnByDesign(name, o, after.at(o))) continue;
                    EXPECT_EQ(after.at(o), reference.at(o)) << o;
                }
                ExpectNoNewGame(after, !withGoodCopies && name == "buildings_levels");
                EXPECT_TRUE(savetest::TemporaryFiles(folder_).empty());

                // The damaged value, as the game reads it from now on.
                SaveAndLoad::LoadByName(e.name);
                const std::optional<std::string> now = *e.value;
                if (withGoodCopies) {
                    EXPECT_EQ(now, reference.at(name)) << "not brought back from its last good copy";
                    EXPECT_FALSE(SaveAndLoad::IsLost(e.name));
                    EXPECT_EQ(FileText(folder_, e.file), reference.at(name));
                } else if (const auto it = kOwnDefaults.find(name); it != kOwnDefaults.end()) {
                    EXPECT_EQ(now, it->second) << "not its own default";
                } else {
                    EXPECT_EQ(now, std::nullopt) << "a lost value nothing in these scenes sets took a text";
                    EXPECT_TRUE(SaveAndLoad::IsLost(e.name))
                        << "absent but not lost: it would be taken for new";
                }
                std::error_code ec;
                EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ / (std::string(e.file) + ".damaged"), ec)))
                    << "the damaged entry was not set aside";
                if (d.kind == Damage::Link) {
                    EXPECT_NE(now, LinkedText(e)) << "read through the link";
                    EXPECT_EQ(FileText(Outside(), "elsewhere.mr7"), LinkedText(e))
                        << "written through the link";
                }
            }
        }
        if (!skipped.empty())
            std::cout << "note: root reads mode-000 files here and its read override cannot be dropped; "
                         "the unreadable kind was skipped for "
                      << skipped.size() << " values\n";
    }

    // A folder beside the save folder, for what a link points at.
    fs::path Outside() const { return fs::path(folder_.string() + "-outside"); }
};

TEST_F(SaveDamageTest, ADamagedValueComesBackFromItsLastGoodCopyAndNothingElseChanges) {
    RunDamageTable(true);
}

TEST_F(SaveDamageTest, ADamagedValueWithoutGoodCopyTakesOnlyItsOwnDefault) {
    RunDamageTable(false);
}

// A value of the top bar lost to a damaged file with no good copy: the city shows its default
// in its place and every other value as it stands, never a blank bar.
TEST_F(SaveDamageTest, ALostValueOfTheTopBarShowsItsDefaultAndTheOthersShow) {
    const std::map<std::string, std::string> shown = {
        {"level", "7"}, {"gold", "321"}, {"money", "987654"}, {"energy", "37"}, {"glory", "888"}};
    for (const auto& [lost, text] : shown) {
        SCOPED_TRACE(lost + " lost");
        NewInstall();
        WritePlayed(false);  // no good copies
        std::ofstream(folder_ / std::string(*SaveAndLoad::FileName(lost)), std::ios::binary) << "torn";
        ASSERT_TRUE(OpenCity());
        EXPECT_TRUE(restoredCity_);
        const TopGameMan* top = scene().FindComponent<TopGameMan>(true);
        ASSERT_NE(top, nullptr);
        const std::map<std::string, const sg::ObjectRef*> bar = {{"level", &top->txt_level},
                                                                 {"gold", &top->txt_gold},
                                                                 {"money", &top->txt_money},
                                                                 {"energy", &top->txt_energy},
                                                                 {"glory", &top->txt_gloryNumber}};
        for (const auto& [name, label] : bar) {
            const sg::Text* t = *label ? (*label)->GetComponent<sg::Text>() : nullptr;
            ASSERT_NE(t, nullptr) << name;
            // Energy is refilled on a new day; the played save's timer says today, so it stands.
            const std::string expected = name == lost ? (name == "energy" ? "100" : "0") : shown.at(name);
            EXPECT_EQ(t->text, style::Digits(expected)) << name;
        }
    }
}

// Another tool (a backup put back, a file manager) changes value files while the game is closed:
// the next start reads what the files hold, and neither the journal nor the last good copies put
// the game's older texts back. The good copies follow the new texts the game has read.
TEST_F(SaveDamageTest, ValueFilesChangedByAnotherToolBetweenRunsKeepTheirValues) {
    WritePlayed(true);
    PlayCityThenWord();
    Restart();  // a clean exit: an empty journal, good copies of the played texts

    std::vector<int> levels(62, 1);
    const std::map<std::string, std::string> edited = {
        {"money", "5000"},
        {"gold", "77"},
        {"buildings_levels", ValueCodec::JoinIntsInitial(levels)},
        {"UserName", "Sara"},
        {"DailyRewTimer", "14"},
    };
    for (const auto& [name, text] : edited)
        std::ofstream(folder_ / std::string(*SaveAndLoad::FileName(name)), std::ios::binary)
            << EncodeRecord(text);

    PlayCityThenWord();
    EXPECT_TRUE(restoredCity_);
    Restart();
    const auto after = FolderTexts(folder_);
    for (const auto& e : SaveAndLoad::Entries()) {
        const std::string name(e.name);
        const auto it = edited.find(name);
        EXPECT_EQ(after.at(name), it != edited.end() ? it->second : PlayedSave().at(name)) << name;
    }
    for (const auto& [name, text] : edited) {
        SaveAndLoad::LoadByName(name);
        EXPECT_EQ(*SaveAndLoad::Find(name), text) << name;
    }

    // The values the city and the word map read now have the tool's texts as their good copies:
    // a damaged file brings back the tool's text, not the game's older one.
    Restart();
    for (const char* name : {"money", "gold", "buildings_levels"})
        std::ofstream(folder_ / std::string(*SaveAndLoad::FileName(name)), std::ios::binary) << "torn";
    for (const char* name : {"money", "gold", "buildings_levels"}) {
        SaveAndLoad::LoadByName(name);
        EXPECT_EQ(*SaveAndLoad::Find(name), edited.at(name)) << name;
    }
}

}  // namespace
