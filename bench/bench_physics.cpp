// Cost of the physics step as a game scene sees it: bodies falling and settling on a floor, and
// ray tests against a field of static colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace sg;

namespace {

// A floor and `count` bodies in a loose stack of layers above it, boxes and balls mixed.
void StartBodiesScene(int count) {
    ResetProcessState();
    Scenes::Register(0, "BenchBodies", [count](Scene& s) {
        GameObject& floor = s.CreateObject("Floor");
        floor.localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>()->size = {40, 1, 40};
        for (int i = 0; i < count; ++i) {
            GameObject& o = s.CreateObject("Body" + std::to_string(i));
            o.localPosition = {static_cast<float>(i % 5) * 1.1f - 2.2f,
                               1.0f + static_cast<float>(i / 25) * 1.2f,
                               static_cast<float>((i / 5) % 5) * 1.1f - 2.2f};
            if (i % 2)
                o.AddComponent<SphereCollider>();
            else
                o.AddComponent<BoxCollider>();
            o.AddComponent<Rigidbody>();
        }
    });
    Scenes::Load(0);
    Engine::Frame(1.0f / 60);
}

// One frame of one fixed step per iteration, restarting the scene every 3 s of game time so the
// bodies are always falling, landing or settling rather than asleep.
void BM_FixedStepFiftyBodiesSettling(benchmark::State& state) {
    constexpr int kStepsPerDrop = 150;
    int step = 0;
    StartBodiesScene(50);
    for (auto _ : state) {
        if (++step == kStepsPerDrop) {
            state.PauseTiming();
            StartBodiesScene(50);
            step = 0;
            state.ResumeTiming();
        }
        Engine::Frame(Time::fixedDeltaTime);
    }
    state.SetLabel("one fixed step per frame");
    ResetProcessState();
}
BENCHMARK(BM_FixedStepFiftyBodiesSettling)->Unit(benchmark::kMicrosecond);

// The same bodies once they have come to rest (most of them asleep).
void BM_FixedStepFiftyBodiesAtRest(benchmark::State& state) {
    StartBodiesScene(50);
    for (int i = 0; i < 400; ++i) Engine::Frame(Time::fixedDeltaTime);
    for (auto _ : state) Engine::Frame(Time::fixedDeltaTime);
    ResetProcessState();
}
BENCHMARK(BM_FixedStepFiftyBodiesAtRest)->Unit(benchmark::kMicrosecond);

// A ray across a 30 x 30 field of static boxes, as a tap on the screen would cast.
void BM_RaycastOverNineHundredStaticBoxes(benchmark::State& state) {
    ResetProcessState();
    Scenes::Register(0, "BenchRays", [](Scene& s) {
        for (int x = 0; x < 30; ++x)
            for (int z = 0; z < 30; ++z) {
                GameObject& o = s.CreateObject("Box");
                o.localPosition = {x * 2.0f, 0, z * 2.0f};
                o.AddComponent<BoxCollider>();
            }
    });
    Scenes::Load(0);
    Engine::Frame(1.0f / 60);
    int i = 0;
    for (auto _ : state) {
        float x = static_cast<float>(i++ % 30) * 2.0f;
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(Ray{{x, 10, -5}, Vec3{0, -10, 35}.Normalized()}, hit));
    }
    ResetProcessState();
}
BENCHMARK(BM_RaycastOverNineHundredStaticBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
