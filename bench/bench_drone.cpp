// Frame cost of the drone scene in flight: the drone on the stick, cars coming down the road,
// the pursuer on the navigation mesh, the tanks and the flak zones live.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "drone/Car.h"
#include "drone/JoystickPlayerExample1.h"
#include "drone/Swapfpv.h"
#include "drone/Tab.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/Joystick.h"

using namespace sg;

namespace {

namespace fs = std::filesystem;

using benchgame::TempFolder;

void BM_DroneFrameInFlight(benchmark::State& state) {
    TempFolder folder("drone");
    benchgame::FreshGame(folder);
    RegisterSceneTable();
    Scenes::Load(DroneSceneIndex());
    Engine::Frame(1.0f / 60);
    Scene& scene = *Engine::CurrentScene();
    scene.FindComponent<Tab>(true)->Flyfpv();
    auto* stick = scene.FindComponent<Joystick>(true);
    // Level and ahead: the drone climbs slowly over the field and never lands.
    stick->SetInput({0, stick->handleRange});
    // The road fills up and the pursuer has a car to chase.
    for (int i = 0; i < 8 * 60; ++i) Engine::Frame(1.0f / 60);
    auto* drone = scene.FindComponent<Swapfpv>(true)->joystickPlayerExample1.Get();
    if (!drone || drone->Crashed() || !scene.System<NavMesh>().Built() ||
        scene.CountComponents(Car::StaticType()) == 0) {
        state.SkipWithError("the drone is not flying over a live field");
        return;
    }
    for (auto _ : state) Engine::Frame(1.0f / 60);
    state.SetLabel("goal: < 0.5 ms");
    ResetProcessState();
}
BENCHMARK(BM_DroneFrameInFlight)->Unit(benchmark::kMicrosecond);

// Building the field's navigation mesh, as the scene does when it opens.
void BM_DroneFieldNavMesh(benchmark::State& state) {
    ResetProcessState();
    Log::SetSink([](const std::string&) {});
    Scene scene(0, "Bench");
    const std::vector<NavMesh::Box> ground = {{{0, -0.5f, 0}, {160, 1, 160}, 0}};
    const std::vector<NavMesh::Box> obstacles = {{{-22, 2, 14}, {8, 4, 5}, 0},
                                                 {{20, 2.5f, 12}, {6, 5, 6}, 20},
                                                 {{-4, 1, 30}, {3, 2, 3}, 35},
                                                 {{8, 1.2f, 34}, {4, 2.4f, 3}, 0},
                                                 {{-6, 0.8f, 0}, {3, 1.6f, 4.5f}, 0}};
    for (auto _ : state) {
        NavMesh mesh(scene);
        benchmark::DoNotOptimize(mesh.Build(ground, obstacles));
    }
    ResetProcessState();
}
BENCHMARK(BM_DroneFieldNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
