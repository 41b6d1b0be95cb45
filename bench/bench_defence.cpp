// Frame cost of the defence scene with its largest wave in the sky: nine aircraft and their
// eighteen decoys, the three stationary jets, the gun firing at whatever the crosshair meets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "defence/DefenceGameMan.h"
#include "defence/EnemyHealth.h"
#include "defence/PlayerGunController.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/device/Clock.h"
#include "platform/device/Random.h"
#include "platform/device/SaveFolder.h"
#include "scenekit/SceneUi.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

namespace fs = std::filesystem;

using benchgame::TempFolder;

void BM_DefenceFrameLargestWave(benchmark::State& state) {
    TempFolder folder("defence");
    benchgame::FreshGame(folder);
    SaveAndLoad::level = "6";
    SaveAndLoad::SaveLevel();
    RegisterSceneTable();
    Scenes::Load(DefenceScene);
    Engine::Frame(1.0f / 60);
    Scene& scene = *Engine::CurrentScene();
    auto* man = scene.FindComponent<DefenceGameMan>();
    auto* gun = scene.FindComponent<PlayerGunController>();
    if (!man || !gun || man->WaveNumber != 6) {
        state.SkipWithError("the last wave is not up");
        return;
    }
    // The whole wave at once, held where it entered, so it stays alive however long the
    // benchmark runs; the gun cannot fall, and the manager (hidden) spawns no more and ends
    // nothing.
    gun->health = 1e9f;
    man->gameObject().SetActive(false);
    const EnemyWave& wave = man->waveTemplates[man->WaveNumber];
    for (size_t i = 0; i < wave.intEnemyStyles.size(); ++i) man->Spawn(wave, i);
    for (auto& jet : man->gg_jets) kit::Show(jet, true);
    Engine::Frame(1.0f / 60);
    for (auto* e : scene.FindComponents<EnemyHealth>()) e->moveSpeed = 0;
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 60);
    for (auto _ : state) Engine::Frame(1.0f / 60);
    state.counters["aircraft"] = static_cast<double>(scene.CountComponents(EnemyHealth::StaticType()));
    state.SetLabel("goal: < 0.5 ms");
    ResetProcessState();
}
BENCHMARK(BM_DefenceFrameLargestWave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
