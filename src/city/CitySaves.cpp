#include "city/CitySaves.h"

#include "city/CityHelpers.h"
#include "city/MapMan.h"
#include "city/OnBuildingMan.h"
#include "city/city_data.h"
#include "platform/base/Log.h"
#include "platform/device/Clock.h"
#include "state/SaveAndLoad.h"
#include "state/SavedNumbers.h"
#include "state/ValueCodec.h"

namespace city {

void PrepareStartValues() {
    if (SavedNumbers::NeverSaved(saved::wordGameLevel)) {
        // The very first start of the game. It gives at least the starting amounts and never
        // takes what the player has (earned in the word game, say); a value already there keeps
        // its own text.
        SavedNumbers::RaiseTo(saved::gold, citydata::kFirstStartGold);
        SavedNumbers::RaiseTo(saved::money, citydata::kNewGameMoney);
        SavedNumbers::StoreInt(saved::wordGameLevel, 0);
        SavedNumbers::SetDefault(saved::energy_timer, TodayText());
        SavedNumbers::RaiseTo(saved::energy, citydata::kFullEnergy);
    } else if (!SaveAndLoad::wordGameLevel) {
        // Lost to a damaged file: a player who has played before. Only that value starts again.
        sg::Log::Write("saved wordGameLevel is lost; the word levels start again from the first");
        SavedNumbers::StoreInt(saved::wordGameLevel, 0);
    }

    if (SaveAndLoad::buildings_levels) {
        // Lost to a damaged file in a played city: the value starts again from its first amount,
        // and the top bar shows it beside every other value. (A new city writes its own.)
        if (!SaveAndLoad::level && SaveAndLoad::IsLost("level")) {
            sg::Log::Write("saved level is lost; the city level starts again from 0");
            SavedNumbers::StoreInt(saved::level, 0);
        }
        if (!SaveAndLoad::energy && SaveAndLoad::IsLost("energy")) {
            sg::Log::Write("saved energy is lost; it starts again full");
            SavedNumbers::StoreInt(saved::energy, citydata::kFullEnergy);
        }
    }

    sg::Log::Write("Score" + SaveAndLoad::Scores.value_or(""));
    if (!SaveAndLoad::Scores) {
        SaveAndLoad::Scores = "0";
        SaveAndLoad::SaveScores();
    }

    // Daily energy: a new day of the month fills it up. A timer that cannot be read counts as
    // another day, so a damaged save never withholds the refill for good.
    if (SaveAndLoad::energy) {
        const int today = ValueCodec::DayOfMonth(sg::Clock::Now());
        auto day =
            SaveAndLoad::energy_timer ? ValueCodec::ParseInt(*SaveAndLoad::energy_timer) : std::nullopt;
        if (!day)
            sg::Log::Write("energy_timer \"" + SaveAndLoad::energy_timer.value_or("absent") +
                           "\" is not a day; refilling the energy");
        if (!day || *day != today) {
            SavedNumbers::StoreInt(saved::energy, citydata::kFullEnergy);
            SaveAndLoad::energy_timer = ValueCodec::FormatInt(today);
            SaveAndLoad::SaveEnergy_timer();
        }
    }
}

void RestoreLostLevelList() {
    if (SaveAndLoad::buildings_levels || !SaveAndLoad::IsLost("buildings_levels")) return;
    sg::Log::Write("saved buildings_levels is lost; every building starts unbuilt");
    SaveAndLoad::buildings_levels = ValueCodec::JoinIntsInitial(std::vector<int>(kBuildingCount, 0));
    SaveAndLoad::SaveBuildings_levels();
}

int LevelEntry(const std::vector<std::string>& entries, size_t i) {
    if (i >= entries.size() || entries[i].empty()) return 0;
    return SavedNumbers::ReadIntText(entries[i], "buildings_levels[" + std::to_string(i) + "]");
}

std::optional<std::vector<std::string>> SavedLevelList() {
    SaveAndLoad::buildings_levels.reset();
    SaveAndLoad::LoadBuildings_levels();
    if (!SaveAndLoad::buildings_levels) return std::nullopt;
    auto entries = ValueCodec::SplitList(*SaveAndLoad::buildings_levels);
    if (entries.size() < static_cast<size_t>(kBuildingCount)) entries.resize(kBuildingCount, "0");
    return entries;
}

void SaveLevelList(const std::vector<std::string>& entries) {
    const std::string list = ValueCodec::JoinRewrite(entries);
    sg::Log::Write(list);
    SaveAndLoad::buildings_levels = list;
    SaveAndLoad::SaveBuildings_levels();
}

void WriteLevel(int number, int id) {
    auto entries = SavedLevelList();
    if (!entries || id < 0 || id >= static_cast<int>(entries->size())) {
        sg::Log::Write("no saved level for building " + std::to_string(id) + "; levels left as they are");
        return;
    }
    (*entries)[id] = ValueCodec::FormatInt(number);
    for (size_t k = 0; k < entries->size(); ++k) sg::Log::Write(std::to_string(k) + " = " + (*entries)[k]);
    SaveLevelList(*entries);
}

void ShowSavedLevels(MapMan* map) {
    if (!map) return;
    const auto entries = ValueCodec::SplitList(SaveAndLoad::buildings_levels.value_or(""));
    const auto buildings = map->Buildings();
    for (size_t i = 0; i < buildings.size(); ++i) {
        OnBuildingMan* b = buildings[i];
        if (!b) continue;
        b->building_level = LevelEntry(entries, i);
        b->ShowRuined(b->building_level <= 0);
    }
}

}  // namespace city
