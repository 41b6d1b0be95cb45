#pragma once
// The real city scene on a city that has been played, opened and playing, for the city's small
// games: the saved values it starts from, time measured from the city's start, and what the
// message popup says.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "city/TopGameMan.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/core/Time.h"
#include "platform/device/SaveFolder.h"
#include "platform/ui/Button.h"
#include "scenekit/MassageMan.h"
#include "scenekit/SceneStyle.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

namespace smallgamestest {

class SmallGamesTest : public sgtest::EngineFixture {
  protected:
    // A played city: every building unbuilt, money 1000, gold 4, glory 20, energy 100 refilled
    // today, tunnel at its start. Change a value with Put before OpenCity.
    void SaveCity() {
        std::string levels;
        for (int i = 0; i < 62; ++i) levels += (i ? "," : "") + std::string("0");
        const std::pair<const char*, std::string> values[] = {
            {"wordGameLevel", "0"},
            {"buildings_levels", levels},
            {"buildings_collects", "14,10,30"},
            {"money", "1000"},
            {"gold", "4"},
            {"glory", "20"},
            {"energy", "100"},
            {"energy_timer", "14"},
            {"level", "0"},
            {"exp", "0"},
            {"HelperState", "0"},
            {"Scores", "0"},
            {"tunnelGameLevel", "0"},
        };
        for (const auto& [name, value] : values) Put(name, value);
    }
    // Writes one saved value to memory and its file; nullopt removes both.
    static void Put(std::string_view name, std::optional<std::string> value) {
        std::optional<std::string>* v = SaveAndLoad::Find(name);
        ASSERT_NE(v, nullptr) << name;
        *v = std::move(value);
        if (*v) {
            SaveAndLoad::SaveByName(name);
        } else {
            std::error_code ec;
            std::filesystem::remove(sg::SaveFolder::FilePath(*SaveAndLoad::FileName(name)), ec);
        }
    }
    // The text in a value's file (the value in memory is replaced by it).
    static std::optional<std::string> Saved(std::string_view name) {
        SaveAndLoad::Find(name)->reset();
        SaveAndLoad::LoadByName(name);
        return *SaveAndLoad::Find(name);
    }

    // Opens the real city and runs until it is playing (the intro camera has handed over).
    void OpenCity() {
        RegisterSceneTable();
        sg::Scenes::Load(CityScene);
        Step();
        ASSERT_EQ(sg::Scenes::ActiveIndex(), CityScene);
        start_ = sg::Time::time;
        RunUntil(3.1);
        ASSERT_EQ(TopGameMan::GamePlayState, 1);
    }
    void PlayingCity() {
        SaveCity();
        OpenCity();
    }
    double Now() const { return sg::Time::time - start_; }
    void RunUntil(double seconds) {
        while (Now() < seconds - 1e-9) Step();
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }

    TopGameMan& top() { return *scene().FindComponent<TopGameMan>(true); }
    void Click(std::string_view path) {
        sg::GameObject* o = scene().FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<sg::Button>()->Click()) << path;
    }
    bool Shown(std::string_view path) {
        sg::GameObject* o = scene().FindPath(path);
        return o && o->ActiveInHierarchy();
    }
    // The message popup's text while it is up, else empty.
    std::string Message() {
        sg::GameObject* popup = top().MassageMan.Get();
        if (!popup || !popup->ActiveInHierarchy()) return {};
        auto* m = popup->GetComponent<MassageMan>();
        return m ? kit::TextOf(m->txt_mas.Get()) : std::string();
    }

    double start_ = 0;
};

}  // namespace smallgamestest
