// Cost of the particle simulation: what one frame of effects costs the engine, before drawing.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/base/ProcessState.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"

using namespace sg;

namespace {

ParticleSystem* StartSystem(std::function<void(ParticleSystem&)> init) {
    ResetProcessState();
    Scenes::Register(0, "Bench", [init](Scene& s) {
        GameObject& o = s.CreateObject("Fx");
        o.localPosition = {1, 2, 3};
        init(*o.AddComponent<ParticleSystem>());
    });
    Scenes::Load(0);
    Engine::Frame(1.0f / 60);
    return Engine::CurrentScene()->FindComponent<ParticleSystem>();
}

// 2000 particles that all live through the run: each step moves and ages every one of them.
void BM_Step2000LiveParticles(benchmark::State& state) {
    ParticleSystem* ps = StartSystem([](ParticleSystem& p) {
        p.burstCount = 2000;
        p.maxParticles = 2000;
        p.startLifetime = 1e9f;
        p.spreadAngle = 180;
        p.startSpeed = 0.01f;
        p.gravity = {0, -1e-6f, 0};
        p.worldSpace = true;
    });
    for (auto _ : state) {
        ps->Simulate(1.0f / 60);
        benchmark::DoNotOptimize(ps->particles().data());
    }
    state.counters["particles"] = ps->particleCount();
    state.SetLabel("goal: < 0.05 ms");
    ResetProcessState();
}
BENCHMARK(BM_Step2000LiveParticles)->Unit(benchmark::kMicrosecond);

// A steady stream of about 2000 live particles through whole engine frames: each frame births
// about 33 and ends as many, as a smoke column or a missile trail does.
void BM_FrameOfAStreamOf2000(benchmark::State& state) {
    ParticleSystem* ps = StartSystem([](ParticleSystem& p) {
        p.loop = true;
        p.rateOverTime = 2000;
        p.maxParticles = 4000;
        p.startLifetime = 1;
        p.spreadAngle = 30;
        p.emitRadius = 0.5f;
        p.gravity = {0, 0.5f, 0};
        p.worldSpace = true;
    });
    for (int i = 0; i < 90; ++i) Engine::Frame(1.0f / 60);  // fill up to the steady count
    for (auto _ : state) Engine::Frame(1.0f / 60);
    state.counters["particles"] = ps->particleCount();
    ResetProcessState();
}
BENCHMARK(BM_FrameOfAStreamOf2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
