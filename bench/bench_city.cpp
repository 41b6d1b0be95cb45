// Frame cost of the real city scene: all 62 buildings built, the minute income running, the
// top bar and the glory panel live.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "city/BuildingsCollectionMan.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

namespace fs = std::filesystem;

using benchgame::TempFolder;

// A city played before: every building at level 1, collected an hour ago.
void SaveBuiltCity() {
    std::string levels;
    for (int i = 0; i < 62; ++i) levels += i ? ",1" : "1";
    const std::pair<const char*, const char*> values[] = {
        {"wordGameLevel", "0"}, {"buildings_collects", "14,9,30"},
        {"money", "50000"},     {"gold", "4"},
        {"glory", "120"},       {"energy", "100"},
        {"energy_timer", "14"}, {"level", "5"},
        {"exp", "300"},         {"HelperState", "1"},
        {"Scores", "62"},       {"DefToday", "0"},
    };
    SaveAndLoad::buildings_levels = levels;
    SaveAndLoad::SaveBuildings_levels();
    for (const auto& [name, value] : values) {
        *SaveAndLoad::Find(name) = value;
        SaveAndLoad::SaveByName(name);
    }
}

// A fresh process on `folder` with every building built, the city scene asked for.
void OpenBuiltCity(const TempFolder& folder) {
    benchgame::FreshGame(folder);
    SaveBuiltCity();
    RegisterSceneTable();
    Scenes::Load(CityScene);
}

void BM_CityFrameAllBuilt(benchmark::State& state) {
    TempFolder folder("city");
    OpenBuiltCity(folder);
    // Past the first minute payment, so the repeating income call is scheduled and has run.
    for (int i = 0; i < 62 * 60; ++i) Engine::Frame(1.0f / 60);
    auto* collector = Engine::CurrentScene()->FindComponent<BuildingsCollectionMan>(true);
    if (!collector || !collector->IsInvoking("EveryMinCollect")) {
        state.SkipWithError("the city's minute income is not running");
        return;
    }
    for (auto _ : state) Engine::Frame(1.0f / 60);
    state.SetLabel("goal: < 0.5 ms");
    ResetProcessState();
}
BENCHMARK(BM_CityFrameAllBuilt)->Unit(benchmark::kMicrosecond);

// The same city while the rig glides to another area (MapMan moves it every frame).
void BM_CityFrameCameraMoving(benchmark::State& state) {
    TempFolder folder("city");
    OpenBuiltCity(folder);
    for (int i = 0; i < 4 * 60; ++i) Engine::Frame(1.0f / 60);
    Component* map = Engine::CurrentScene()->FindComponentByType(*TypeInfo::Find("MapMan"), true);
    int area = 0;
    for (auto _ : state) {
        // A new move once the last one has ended (1.1 s).
        if (!map->IsInvoking("AfterMoveCam")) map->CallOp("GoToAreas", {std::to_string(area++ % 5)});
        Engine::Frame(1.0f / 60);
    }
    ResetProcessState();
}
BENCHMARK(BM_CityFrameCameraMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
