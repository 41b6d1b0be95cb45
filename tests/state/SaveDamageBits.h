#pragma once
// What the damage and crash tests of the save folder share: a played save with every value, a
// run through the real city and word scenes, and a look at the folder that changes nothing.
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "FixtureBits.h"
#include "city/OnBuilding.h"
#include "city/OnBuildingMan.h"
#include "city/TopGameMan.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/ui/Button.h"
#include "state/RecordStream.h"
#include "state/SaveAndLoad.h"
#include "state/SaveJournal.h"
#include "state/ValueCodec.h"

namespace savetest {

// buildings_levels of a played city: a few buildings built, the rest still rubble.
inline std::string PlayedLevels() {
    std::vector<int> levels(62, 0);
    levels[0] = 2;
    levels[3] = 1;
    levels[5] = 3;  // the tutorial's first building
    levels[10] = 4;
    levels[35] = 1;  // the town hall
    return ValueCodec::JoinIntsInitial(levels);
}

// Every saved value as a player's save holds it some weeks in: a city of level 7 with a few
// buildings, the word map at level 12, campaign maps, archive and daily prizes on the way. The
// fixture's clock stands at 10:30 on the 14th; energy was refilled today and the city collected
// 40 minutes ago. Every text differs from every other, so a value read from the wrong file shows.
inline const std::map<std::string, std::string, std::less<>>& PlayedSave() {
    static const std::map<std::string, std::string, std::less<>> save = {
        {"exp", "4250.5"},
        {"level", "7"},
        {"gold", "321"},
        {"money", "987654"},
        {"videoNumber", "9"},
        {"wordGameLevel", "12"},
        {"tunnelGameLevel", "6"},
        {"energy", "37"},
        {"glory", "888"},
        {"AttLevel", "4"},
        {"allBuildingTimer", "1,1,0,2"},
        {"event_task_timer", "0"},
        {"event_task_lastIdSuccess", "3"},
        {"event_task_lastVideoNumber", "8"},
        {"event_defence_timer", "12"},
        {"energy_timer", "14"},
        {"buildings_levels", PlayedLevels()},
        {"buildings_states", "0,2,1,"},
        {"buildings_collects", "14,9,50"},
        {"LevelLast", "5"},
        {"HelperState", "3"},
        {"UserName", "Parvin \xD9\xBE\xD8\xB1\xD9\x88\xDB\x8C\xD9\x86"},
        {"LastGpState", "2,1,0,0,2,"},
        {"CreateLine", "1,1,0,0,0"},
        {"Scores", "57"},
        {"DefToday", "36"},
        {"DefToolNumber", "2"},
        {"ArchiveNumber", "11"},
        {"DailyRewNumber", "10"},
        {"DailyRewTimer", "13"},
    };
    return save;
}

// What stands in a value's file, read straight from the folder without the store (so nothing
// is set aside or restored by looking): its text, or a word in angle brackets for what stands
// there instead. No played text starts with '<'.
inline std::string FileText(const std::filesystem::path& folder, std::string_view file) {
    const std::filesystem::path path = folder / std::string(file);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "<missing>";
    if (!S_ISREG(st.st_mode)) return "<not a file>";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<unreadable>";
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto text = DecodeRecord(bytes);
    return text ? *text : "<damaged>";
}

// Every value file's text, by the value's name.
inline std::map<std::string, std::string> FolderTexts(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : SaveAndLoad::Entries()) out[std::string(e.name)] = FileText(folder, e.file);
    return out;
}

// The temporary files of interrupted writes (".NAME.tmp.PID.N") left in the folder.
inline std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.empty() && name[0] == '.' && name.find(".tmp.") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A headless game on a save folder that holds a played save.
class PlayedSaveTest : public sgtest::EngineFixture {
  protected:
    // A new city's opening bombs it 7 s after the start; the city runs past that, and past its
    // first set-up and welcome-back, before the player goes to the word map.
    static constexpr double kCitySeconds = 8.5;

    // The played save, written through the game's own store (its last good copies are kept at the
    // clean exit) or by another tool (plain value files, no journal, no good copies); then the
    // player starts the game again.
    void WritePlayed(bool throughStore) {
        if (throughStore) {
            SaveBatch batch;
            for (const auto& [name, text] : PlayedSave()) {
                *SaveAndLoad::Find(name) = text;
                SaveAndLoad::SaveByName(name);
            }
        } else {
            for (const auto& e : SaveAndLoad::Entries())
                std::ofstream(folder_ / std::string(e.file), std::ios::binary)
                    << EncodeRecord(PlayedSave().at(std::string(e.name)));
        }
        Restart();
    }

    // Opens the real city through the scene table and runs its first frame; false if it did not
    // open. Whether it opened as a played city is kept in restoredCity_.
    bool OpenCity() {
        RegisterSceneTable();
        sg::Scenes::Load(CityScene);
        Step();
        TopGameMan* top = scene().FindComponent<TopGameMan>(true);
        if (sg::Scenes::ActiveIndex() != CityScene || !top) return false;
        restoredCity_ = top->restoredCity;
        return true;
    }

    // The player opens the city and stays past its start-up timers, then opens the word map for
    // a few frames.
    void PlayCityThenWord() {
        ASSERT_TRUE(OpenCity());
        Run(kCitySeconds);
        sg::Scenes::Load(WordScene);
        Frames(10);
        ASSERT_EQ(sg::Scenes::ActiveIndex(), WordScene);
    }

    bool restoredCity_ = false;
};

// A played save on which the player upgrades buildings in the real city.
class UpgradeSaveTest : public PlayedSaveTest {
  protected:
    // The values one building upgrade saves, in one game step.
    static constexpr std::array<const char*, 9> kUpgradeValues = {
        "buildings_levels",   "money",   "glory", "Scores", "exp", "level", "energy",
        "buildings_collects", "DefToday"};

    using State = std::map<std::string, std::string>;
    // What the store serves as saved for the upgrade's values: during a run the value files lag
    // behind the journal until its checkpoint, so the store is asked, not the folder.
    static State UpgradeState() {
        State out;
        for (const char* name : kUpgradeValues) out[name] = sgtest::SavedOnDisk(name).value_or("<missing>");
        return out;
    }
    // The same values as the folder holds them, read without the store.
    State FolderUpgradeState() const {
        const auto texts = FolderTexts(folder_);
        State out;
        for (const char* name : kUpgradeValues) out[name] = texts.at(name);
        return out;
    }
    static std::string Shown(const State& state) {
        std::string out;
        for (const auto& [name, text] : state) out += "\n  " + name + " = " + text;
        return out;
    }

    // In the open city the player opens the building's upgrade panel and presses Build, which
    // runs as one game step (one batch); then the panel closes, and the player waits `settle`
    // seconds before the next step.
    bool Upgrade(int building, double settle = 0.5) {
        const std::string path =
            "/City/CityPart1/Building" + std::string(building < 10 ? "0" : "") + std::to_string(building);
        sg::GameObject* root = scene().FindPath(path);
        OnBuildingMan* b = root ? root->GetComponent<OnBuildingMan>() : nullptr;
        if (!b) return false;
        OnBuilding::OpenUpgradePanel(*b);
        sg::GameObject* build = scene().FindPath("/Canvas/UpdateMainPanel/Card/Build");
        sg::Button* button = build ? build->GetComponent<sg::Button>() : nullptr;
        if (!button) return false;
        {
            SaveBatch step;
            if (!button->Click()) return false;
        }
        Run(settle);
        return true;
    }

    // The player opens the city, waits for its first set-up, and upgrades the buildings in
    // turn, `settle` seconds apart; `after(k)` is called once upgrade k is done (0: before the
    // first). False when something to play with is missing.
    bool PlayUpgrades(std::span<const int> buildings, const std::function<void(int)>& after,
                      double settle = 0.5) {
        if (!OpenCity() || !restoredCity_) return false;
        Run(1.5);
        after(0);
        for (size_t k = 0; k < buildings.size(); ++k) {
            if (!Upgrade(buildings[k], settle)) return false;
            after(static_cast<int>(k) + 1);
        }
        return true;
    }
};

}  // namespace savetest
