// The game's logic frame (Engine::Frame, no drawing) in its busiest states, timed frame by frame:
// the built city while its camera glides from area to area, and the attack's busiest map with
// every missile in flight. Built natively and for node (WebAssembly), so `make bench-web` puts
// the two side by side; plain timing, as the browser build has no Google Benchmark.
//
//   build/bench/logic_frame [FRAMES]
//   node --no-experimental-fetch build/web-obj/bench/logic_frame.js [FRAMES]
//
// One line a state: "NAME frames=N mean_us=X p50_us=X p99_us=X max_us=X".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "attack/AttackGameMan.h"
#include "attack/EnemyMan2.h"
#include "attack/F35.h"
#include "attack/GonbadAhaninMan.h"
#include "attack/ManOfAllGamePlay.h"
#include "attack/StoreForAttackMan.h"
#include "attack/TirMan02.h"
#include "attack/attack_data.h"
#include "city/BuildingsCollectionMan.h"
#include "game/SceneTable.h"
#include "navigation/SceneIndex.h"
#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "state/SaveAndLoad.h"

using namespace sg;

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// Times `frames` frames one by one; `between` runs after each, outside the timing.
void Measure(const char* name, int frames, const std::function<void()>& between) {
    std::vector<double> us;
    us.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        Engine::Frame(kDt);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        between();
    }
    double sum = 0;
    for (double u : us) sum += u;
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    std::printf("%s frames=%d mean_us=%.1f p50_us=%.1f p99_us=%.1f max_us=%.1f\n", name, frames, sum / frames,
                at(0.5), at(0.99), sorted.back());
    std::fflush(stdout);
}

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

bool City(int frames) {
    benchgame::TempFolder folder("logic-city");
    benchgame::FreshGame(folder);
    SaveBuiltCity();
    RegisterSceneTable();
    Scenes::Load(CityScene);
    // Past the first minute payment, so the repeating income call is scheduled and has run.
    for (int i = 0; i < 62 * 60; ++i) Engine::Frame(kDt);
    Scene* scene = Engine::CurrentScene();
    auto* collector = scene ? scene->FindComponent<BuildingsCollectionMan>(true) : nullptr;
    const TypeInfo* mapType = TypeInfo::Find("MapMan");
    Component* map = scene && mapType ? scene->FindComponentByType(*mapType, true) : nullptr;
    if (!collector || !collector->IsInvoking("EveryMinCollect") || !map) {
        std::printf("city: the built city did not come up\n");
        return false;
    }
    int area = 0;
    // A new glide once the last one has ended (1.1 s).
    auto glide = [&] {
        if (!map->IsInvoking("AfterMoveCam")) map->CallOp("GoToAreas", {std::to_string(area++ % 5)});
    };
    for (int i = 0; i < 600; ++i) {  // the code warms up (the browser's engine compiles hot code)
        Engine::Frame(kDt);
        glide();
    }
    Measure("city", frames, glide);
    ResetProcessState();
    return true;
}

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

bool Attack(int frames) {
    benchgame::TempFolder folder("logic-attack");
    benchgame::FreshGame(folder);
    const int busiest = attackdata::MapCount() - 1;
    SaveAndLoad::AttLevel = std::to_string(busiest);
    SaveAndLoad::SaveAttLevel();
    RegisterSceneTable();
    Scenes::Load(AttackScene);
    Engine::Frame(kDt);
    Engine::Frame(kDt);
    Scene* scene = Engine::CurrentScene();
    auto* store = scene ? scene->FindComponent<StoreForAttackMan>() : nullptr;
    if (!store) {
        std::printf("attack: the mission did not come up\n");
        return false;
    }
    store->OpenPos(busiest);
    store->ShowGamePlay();
    for (int i = 0; i < 60 * 21; ++i) Engine::Frame(kDt);  // past the opening and the first launch
    AttackGameMan* man = store->man.Get();
    auto* enemy = Engine::CurrentScene()->FindComponent<GonbadAhaninMan>();
    // The jets go back to their start and the enemy missile is shot down and launched again
    // now and then, so the mission stays undecided however long the measurement runs.
    std::vector<std::pair<F35*, Vec3>> jets;
    for (F35* jet : Engine::CurrentScene()->FindComponents<F35>())
        jets.push_back({jet, jet->GaameObject->Position()});
    ManOfAllGamePlay::Missle_Defence_Nummber = 1 << 30;
    int frame = 0;
    auto relaunch = [&] {
        if (frame++ % 90 != 0) return;
        for (int t = 0; t < attackdata::kMissileTypes; ++t) Launch(*man, t);
        for (auto& [jet, start] : jets) jet->GaameObject->SetPosition(start);
        if (enemy) {
            enemy->Intercept();
            enemy->Fire();
        }
    };
    for (int i = 0; i < 600; ++i) {
        Engine::Frame(kDt);
        relaunch();
    }
    Measure("attack", frames, relaunch);
    const bool undecided = !man->IsFinished;
    ResetProcessState();
    if (!undecided) std::printf("attack: the mission ended while measured\n");
    return undecided;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1800;
    if (frames < 1 || frames > 1000000) {
        std::fprintf(stderr, "usage: logic_frame [FRAMES]  (1 to 1000000, default 1800)\n");
        return 2;
    }
    const bool city = City(frames);
    const bool attack = Attack(frames);
    return city && attack ? 0 : 1;
}
