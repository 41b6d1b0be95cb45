// Frame cost of the busiest battle map of the attack campaign with every missile in flight: its
// eight buildings and two jets, the enemy missile closing in, and one missile of each type on
// its way to a building.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "attack/AttackGameMan.h"
#include "attack/EnemyMan2.h"
#include "attack/F35.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "attack/TirMan02.h"
#include "attack/attack_data.h"
#include "attack/attack_scene.h"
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

// Sends missile `type` from the parking point at an armoured building, so it stays in flight
// for seconds and its hit changes nothing the next launch needs.
void Launch(AttackGameMan& man, int type) {
    GameObject* missile = man.Missles[type].Get();
    EnemyMan2* target = man.TargetOf(type % man.buildings.size());
    target->enemyState = -100;
    missile->SetActive(true);
    missile->SetPosition(attackdata::kParkingPoint);
    auto* mover = missile->GetComponent<TirMan02>();
    mover->Target = &target->gameObject();
    mover->IsShoot = true;
}

void BM_BusiestMapFrame(benchmark::State& state) {
    TempFolder folder("attack");
    benchgame::FreshGame(folder);
    const int busiest = attackdata::MapCount() - 1;
    SaveAndLoad::AttLevel = std::to_string(busiest);
    SaveAndLoad::SaveAttLevel();
    RegisterSceneTable();
    Scenes::Load(AttackScene);
    Engine::Frame(1 / 60.0f);
    Engine::Frame(1 / 60.0f);
    auto* store = Engine::CurrentScene()->FindComponent<StoreForAttackMan>();
    store->OpenPos(busiest);
    store->ShowGamePlay();
    for (int i = 0; i < 60 * 21; ++i) Engine::Frame(1 / 60.0f);  // past the opening and the first launch
    AttackGameMan* man = store->man.Get();
    auto* enemy = Engine::CurrentScene()->FindComponent<GonbadAhaninMan>();
    for (int t = 0; t < attackdata::kMissileTypes; ++t) Launch(*man, t);
    // The jets go back to their start and the enemy missile is shot down and launched again
    // now and then, so the mission stays undecided however long the measurement runs.
    std::vector<std::pair<F35*, Vec3>> jets;
    for (F35* jet : Engine::CurrentScene()->FindComponents<F35>())
        jets.push_back({jet, jet->GaameObject->Position()});
    ManOfAllGamePlay::Missle_Defence_Nummber = 1 << 30;

    int frames = 0;
    for (auto _ : state) {
        Engine::Frame(1 / 60.0f);
        if (++frames % 90 == 0) {
            state.PauseTiming();
            for (int t = 0; t < attackdata::kMissileTypes; ++t) Launch(*man, t);
            for (auto& [jet, start] : jets) jet->GaameObject->SetPosition(start);
            if (enemy) {
                enemy->Intercept();
                enemy->Fire();
            }
            state.ResumeTiming();
        }
    }
    state.counters["in_flight"] = 0;
    for (auto& m : man->Missles)
        if (auto* mover = m->GetComponent<TirMan02>(); mover && mover->IsShoot)
            state.counters["in_flight"] += 1;
    state.counters["finished"] = man->IsFinished ? 1 : 0;
    ResetProcessState();
}
BENCHMARK(BM_BusiestMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
